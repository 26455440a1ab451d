/*
 * Keeps the tree of template objects: ownership, parent links, deep copies, lookup by name and the
 * text of what differs between two objects. A parent link is set wherever a child is stored, which
 * lets code walk up to the root. Properties are found and compared through the chain of class
 * descriptions, where each class lists just its own additions.
 */
#include "platform/report/model/Component.h"

#include "platform/runtime/Text.h"

namespace {

/// Line breaks and tabs are written as references, or a reader would turn them into blanks.
QString EscapeAttribute(const QString& text)
{
    // The text is escaped before references are added, or their ampersands would be escaped again.
    // A line feed becomes `&#10;`; other control characters, U+FFFE and U+FFFF become blanks.
    QString escaped;
    for (const QChar character : text.toHtmlEscaped()) {
        if (character == u'\n' || character == u'\r' || character == u'\t')
            escaped += QString("&#%1;").arg(int(character.unicode()));
        else
            escaped += character < u' ' || character.unicode() >= 0xFFFE ? u' ' : character;
    }
    return escaped;
}

QString DiffOfClass(const TfrxClass& objectClass, const TfrxComponent& object, const TfrxComponent& other)
{
    QString attributes = objectClass.Ancestor ? DiffOfClass(*objectClass.Ancestor, object, other) : QString();
    for (const CProperty& property : objectClass.Properties) {
        // A property without a setter could not be read back from a template.
        if (!property.Stored || !property.Set)
            continue;
        if (const Variant value = property.Get(object); value != property.Get(other))
            attributes += ' ' + property.Name + "=\"" + EscapeAttribute(property.Format(value)) + '"';
    }
    return attributes;
}

} // namespace

const CProperty* TfrxClass::FindProperty(QStringView name) const
{
    // The class's own properties come first, so they win over an inherited one of the same name.
    for (const CProperty& property : Properties)
        if (SameText(property.Name, name))
            return &property;
    return Ancestor ? Ancestor->FindProperty(name) : nullptr;
}

const TfrxClass& TfrxComponent::Class()
{
    static const TfrxClass info{"TfrxComponent",
                                nullptr,
                                {Published("Name", &TfrxComponent::Name), Published("Visible", &TfrxComponent::Visible),
                                 Published("OnBeforePrint", &TfrxComponent::OnBeforePrint)}};
    return info;
}

TfrxComponent::TfrxComponent(const TfrxComponent& source)
    : TfsObject(source), Name(source.Name), Visible(source.Visible), OnBeforePrint(source.OnBeforePrint)
{
    // `CloneOf` copies by the child's actual class, whose copy constructor comes back here for the
    // next level. The new object itself has no parent until it is added somewhere.
    for (const auto& object : source.FObjects)
        FObjects.emplace_back(CloneOf(*object))->FParent = this;
}

TfrxComponent& TfrxComponent::AddObject(std::unique_ptr<TfrxComponent> child)
{
    // Checked before anything changes, so a refused child leaves the tree as it was.
    if (!Accepts(*child))
        throw EReportError(TranslateMessage("%1 cannot be put into %2").arg(child->ClassName(), ClassName()));
    child->FParent = this;
    return *FObjects.emplace_back(std::move(child));
}

std::vector<TfrxComponent*> TfrxComponent::GetAllObjects() const
{
    std::vector<TfrxComponent*> all;
    for (const auto& object : FObjects) {
        all.push_back(object.get());
        // An object comes before its own descendants, and these before its next sibling.
        std::ranges::copy(object->GetAllObjects(), std::back_inserter(all));
    }
    return all;
}

TfrxComponent* TfrxComponent::FindObject(const QString& name) const
{
    for (const auto& object : FObjects) {
        if (SameText(object->Name, name))
            return object.get();
        if (TfrxComponent* found = object->FindObject(name))
            return found;
    }
    return nullptr;
}

void TfrxComponent::CreateUniqueName()
{
    // The search starts at the root, so the object must already be in its report; otherwise only
    // its own tree is checked.
    const TfrxComponent* root = this;
    while (root->FParent)
        root = root->FParent;
    // `TfrxMasterData` gives `MasterData`; with 1 and 3 taken, the name becomes `MasterData2`. An
    // object's present name counts as taken too.
    const QString stem = ClassName().remove("Tfrx");
    int number = 1;
    while (root->FindObject(stem + QString::number(number)))
        ++number;
    Name = stem + QString::number(number);
}

QString TfrxComponent::Diff(const TfrxComponent& other) const
{
    // Comparing addresses is enough, as a class has a single static description.
    if (&other.GetClass() != &GetClass())
        throw EReportError(TranslateMessage("%1 cannot be compared with %2").arg(ClassName(), other.ClassName()));
    return DiffOfClass(GetClass(), *this, other);
}
