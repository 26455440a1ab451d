#include "Common/localization/LocalizationManager.h"

#include "Common/controls/PublishedProperties.h"
#include "Common/localization/ComponentTexts.h"
#include "Common/localization/LanguageReader.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"

#include <QMainWindow>
#include <QMetaClassInfo>

// The part of TLocalizationManager that translates components.

namespace {

/// The component's classes, most derived first. Those that all forms and frames have in common are left out.
QStringList SectionNamesOf(const QObject* component)
{
    const QMetaObject* base = NearestQtClass(component);
    const bool isFormOrFrame = base == &QDialog::staticMetaObject || base == &QMainWindow::staticMetaObject ||
                               base == &QFrame::staticMetaObject || base == &QWidget::staticMetaObject ||
                               IsFrameClass(component->metaObject());
    QStringList names;
    for (auto* type = component->metaObject(); type != (isFormOrFrame ? base : nullptr); type = type->superClass())
        names << type->className();
    return names;
}

} // namespace

bool IsFormStringPropName(const QString& name)
{
    return name == u"Caption" || name == u"Name" || name == u"Hint";
}

bool IsFrameClass(const QMetaObject* type)
{
    const int index = type->indexOfClassInfo("Kind");
    return index >= 0 && qstrcmp(type->classInfo(index).value(), "Frame") == 0;
}

void TLocalizationManager::LocalizeWindow(QWidget* control, const TLocalizeEvent& handler)
{
    LocalizeWindow(control, LocalizeEventPriorityNormal, {}, handler);
}

void TLocalizationManager::LocalizeWindow(QWidget* control, int priority, const QString& overrideName,
                                          const TLocalizeEvent& handler)
{
    LocalizeComponent(control, priority, overrideName, handler, false);
}

void TLocalizationManager::ForgetComponent(QObject* component)
{
    FLocalizedComponents.RemoveComponent(component);
}

void TLocalizationManager::LocalizeComponent(QObject* component, int priority, const QString& overrideName,
                                             const TLocalizeEvent& handler, bool useOwnedObjects)
{
    FLocalizedComponents.AddComponent(component, priority, overrideName, handler, useOwnedObjects);
    if (handler)
        handler({}, LocalizeEventParamCaptionStart, {});
    for (const QString& section : overrideName.isEmpty() ? SectionNamesOf(component) : QStringList{overrideName})
        ApplySection(component, section, handler, useOwnedObjects);
    if (handler)
        handler({}, LocalizeEventParamCaptionEnd, {});
}

void TLocalizationManager::RelocalizeComponents()
{
    // A handler may create and destroy components, so the list is not walked itself.
    const TLocalizedComponentList& list = FLocalizedComponents;
    QObjectList components;
    for (int index = 0; index < list.GetComponentCount(); ++index)
        components << list.GetComponent(index);
    for (QObject* component : components) {
        if (const int index = list.FindComponent(component); index >= 0)
            LocalizeComponent(component, LocalizeEventPriorityUnknown, list.GetOverrideName(index),
                              list.GetEvent(index), list.GetUseOwnedObjects(index));
    }
}

void TLocalizationManager::ApplySection(QObject* component, const QString& section, const TLocalizeEvent& handler,
                                        bool useOwnedObjects)
{
    CLanguageReader reader(FLanguageText, FSections.value(section, FLanguageText.size()));
    while (!reader.AtSectionEnd()) {
        if (RaiseInternalErrors && !reader.HasEntryAhead())
            throw Exception("Internal error: can't get localization string from line " +
                            QString::number(reader.LineNumber()));
        const auto entry = reader.TakeEntry();
        if (entry && !(handler && handler(entry->Key, entry->Value, entry->Hint)))
            ApplyEntry(component, *entry, useOwnedObjects);
    }
}

/// Does not look into other windows, or into frames, which are localised on their own.
QObject* TLocalizationManager::FindControl(QObject* component, const QString& name) const
{
    for (QObject* child : component->children()) {
        if (SameText(child->objectName(), name))
            return child;
        const bool isOnItsOwn = qobject_cast<QDialog*>(child) || IsFrameClass(child->metaObject());
        if (QObject* found = isOnItsOwn ? nullptr : FindControl(child, name))
            return found;
    }
    return nullptr;
}

void TLocalizationManager::ApplyEntry(QObject* component, const CLanguageEntry& entry, bool useOwnedObjects) const
{
    const QString name = entry.Key.section(u'.', 0, 0);
    QString path = entry.Key.section(u'.', 1);
    const QString place = name + " on form " + component->metaObject()->className();

    QObject* target = nullptr;
    if (useOwnedObjects) {
        target = FindOwnedComponent(component, name);
    } else if (name == entry.Key && HasTextProperty(component, name)) {
        target = component;
        path = SameText(name, u"Caption") ? QString() : name;
    } else if (!name.isEmpty()) {
        target = SameText(component->objectName(), name) ? component : FindControl(component, name);
    }

    if (!target) {
        if (RaiseInternalErrors)
            throw Exception("Internal error: can't find component " + place);
        return;
    }
    const bool hintIsMisplaced = RaiseInternalErrors && !path.isEmpty() && !entry.Hint.isEmpty();
    if ((hintIsMisplaced || !SetComponentText(target, path, entry.Value, entry.Hint)) && RaiseInternalErrors)
        throw Exception("Internal error: can't find property " + path + " of component " + place);
}
