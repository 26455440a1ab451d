/*
 * Makes report objects usable from a script: class descriptions become script classes, ancestors
 * first, and then the objects are added by name. The script's getters and setters refer back to
 * the `CProperty` entries, so those descriptions must outlive the script's use of them. Properties
 * with a dotted name are gathered in a class of their own, reached through a small group object
 * that stands for its component.
 */
#include "platform/report/engine/ScriptClasses.h"

#include "platform/graphics/ColorNames.h"
#include "platform/report/ObjectList.h"
#include "platform/script/Script.h"

namespace {

/// What `Memo.Font` is to a script: the properties "Font.…" of that object.
struct CPropertyGroup : TfsObject {
    CPropertyGroup(QString className, TfrxComponent& owner) : Class(std::move(className)), Owner(owner) {}
    QString ClassName() const override { return Class; }

    const QString Class;
    TfrxComponent& Owner;
};

TfrxComponent& ComponentOf(TfsObject& instance)
{
    // An instance is either such a group or the component itself; the unchecked cast relies on
    // nothing else being passed.
    auto* group = dynamic_cast<CPropertyGroup*>(&instance);
    return group ? group->Owner : static_cast<TfrxComponent&>(instance);
}

void AddProperty(TfsClassVariable& target, const QString& name, const CProperty& property)
{
    TfsClassVariable::TSetter set;
    if (property.Set)
        set = [&property](TfsObject& instance, const Variant& value) { property.Set(ComponentOf(instance), value); };
    target.AddProperty(
        name, property.GetTypeName(), [&property](TfsObject& instance) { return property.Get(ComponentOf(instance)); },
        set);
}

TfsClassVariable& AddGroup(TfsScript& script, TfsClassVariable& owner, const QString& name)
{
    const QString className = owner.Name + name;
    // A group `Font` of a class `TfrxBand` would get the class `TfrxBandFont`. Reading it makes a
    // new group object that merely refers to the component, so a change made through it reaches
    // the component itself.
    owner.AddProperty(name, className, [className](TfsObject& instance) {
        return TfsObject::Owned(std::make_unique<CPropertyGroup>(className, ComponentOf(instance)));
    });
    return script.AddClass(className);
}

void PublishWithAncestors(TfsScript& script, const TfrxClass& objectClass)
{
    // Many objects share a class. One already published here is skipped, which also ends the
    // repeated walk up its ancestors.
    if (script.FindLocal(objectClass.Name))
        return;
    if (objectClass.Ancestor)
        PublishWithAncestors(script, *objectClass.Ancestor);
    // A script module's declaration of the class stays in force.
    if (!dynamic_cast<TfsClassVariable*>(script.Find(objectClass.Name)))
        PublishClass(script, objectClass);
}

} // namespace

void PublishClass(TfsScript& script, const TfrxClass& objectClass)
{
    TfsClassVariable& published =
        script.AddClass(objectClass.Name, objectClass.Ancestor ? objectClass.Ancestor->Name : QString());
    QHash<QString, TfsClassVariable*> groups;
    for (const CProperty& property : objectClass.Properties) {
        if (property.EnumType)
            script.AddEnum(property.EnumType->Name, property.EnumType->Members);
        // `Font.Size` splits into `Font` and `Size`: the first such property creates the group and
        // later ones reuse it. A name without a dot goes straight to the class.
        const QStringList path = property.Name.split('.');
        if (path.size() > 1 && !groups.contains(path.front()))
            groups[path.front()] = &AddGroup(script, published, path.front());
        AddProperty(path.size() > 1 ? *groups[path.front()] : published, path.back(), property);
    }
}

void PublishObjects(TfsScript& script, TfrxComponent& report)
{
    for (const TColor color : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver, clRed,
                               clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite, clNone})
        script.AddConst(ColorToString(color), "TColor", color);
    for (const TfrxClass* objectClass : RegisteredReportClasses())
        PublishWithAncestors(script, *objectClass);

    // `GetAllObjects` lists descendants only, so the report is added separately.
    std::vector<TfrxComponent*> objects = report.GetAllObjects();
    objects.push_back(&report);
    // Covers classes that are in use here but not registered.
    for (const TfrxComponent* object : objects)
        PublishWithAncestors(script, object->GetClass());
    // Unnamed objects are left out, but the report is known as `Report` whatever its own name is.
    for (TfrxComponent* object : objects)
        if (object == &report || !object->Name.isEmpty())
            script.AddObject(object == &report ? "Report" : object->Name, *object);
}
