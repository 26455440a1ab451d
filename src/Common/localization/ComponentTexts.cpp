#include "Common/localization/ComponentTexts.h"

#include "Common/controls/ControlUtils.h"
#include "Common/controls/PublishedProperties.h"
#include "Common/localization/LocalizationManager.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Hints.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>

namespace {

using TTextSetter = std::function<void(const QString&)>;

template <class Component>
TTextSetter SetterIfIs(QObject* target, void (Component::*set)(const QString&))
{
    auto* component = qobject_cast<Component*>(target);
    return component ? TTextSetter(std::bind_front(set, component)) : nullptr;
}

TTextSetter CaptionSetter(QObject* target)
{
    for (const TTextSetter& setter : {SetterIfIs(target, &QAbstractButton::setText),
                                      SetterIfIs(target, &QLabel::setText), SetterIfIs(target, &QAction::setText),
                                      SetterIfIs(target, &QGroupBox::setTitle), SetterIfIs(target, &QMenu::setTitle)}) {
        if (setter)
            return setter;
    }
    auto* widget = qobject_cast<QWidget*>(target);
    if (QTabWidget* pages = widget ? PageControlOf(widget) : nullptr)
        return [=](const QString& caption) { pages->setTabText(pages->indexOf(widget), caption); };
    return widget && widget->isWindow() ? SetterIfIs(target, &QWidget::setWindowTitle) : nullptr;
}

TTextSetter HintSetter(QObject* target)
{
    auto* widget = qobject_cast<QWidget*>(target);
    return widget ? std::bind_front(SetHint, widget) : SetterIfIs(target, &QAction::setToolTip);
}

/// Empty when the component has no such text.
TTextSetter TextSetter(QObject* target, const QString& name)
{
    if (IsStrProp(target, name))
        return [=](const QString& text) { SetPropValue(target, name, text); };
    if (SameText(name, u"Caption"))
        return CaptionSetter(target);
    return SameText(name, u"Hint") ? HintSetter(target) : nullptr;
}

bool SetText(QObject* target, const QString& name, const QString& value)
{
    const TTextSetter set = TextSetter(target, name);
    if (set)
        set(value);
    return bool(set);
}

bool SetLinesProperty(QObject* target, const QString& name, const QStringList& lines, bool needsIndex)
{
    const QVariant old = GetPropValue(target, name);
    if (old.typeId() != QMetaType::QStringList)
        return false;
    const QString indexName = name.chopped(1) + "Index";
    const bool hasIndex = IsPropOfKind(target, indexName, tkInteger);
    if (needsIndex && !hasIndex)
        return false;

    const QVariant index = GetPropValue(target, indexName);
    QStringList items = old.toStringList();
    std::copy_n(lines.begin(), std::min(lines.size(), items.size()), items.begin());
    return SetPropValue(target, name, items) && (!hasIndex || SetPropValue(target, indexName, index));
}

bool SetLines(QObject* target, const QString& name, const QString& value, bool needsIndex)
{
    const QStringList lines = SplitLines(value);
    const auto setEach = [&](int count, const auto& set) {
        for (int index = 0; index < count && index < lines.size(); ++index)
            set(index, lines[index]);
        return true;
    };

    const bool isItems = SameText(name, u"Items");
    if (auto* combo = qobject_cast<QComboBox*>(target); combo && isItems)
        return setEach(combo->count(), std::bind_front(&QComboBox::setItemText, combo));
    if (auto* list = qobject_cast<QListWidget*>(target); list && isItems)
        return setEach(list->count(), [&](int index, const QString& line) { list->item(index)->setText(line); });
    if (auto* tabs = qobject_cast<QTabBar*>(target); tabs && SameText(name, u"Tabs"))
        return setEach(tabs->count(), std::bind_front(&QTabBar::setTabText, tabs));
    return SetLinesProperty(target, name, lines, needsIndex);
}

/// What one element of a path names: an item of a collection, an owned component or an object property.
QObject* FindPart(const QObject* target, const QString& name)
{
    const qsizetype bracket = name.indexOf(u'[');
    if (bracket >= 0 && name.endsWith(u']')) {
        const int index = StrToIntDef(name.sliced(bracket + 1).chopped(1), -1);
        return GetPropValue(target, name.first(bracket)).value<QObjectList>().value(index);
    }
    QObject* owned = FindOwnedComponent(target, name);
    return owned ? owned : GetPropValue(target, name).value<QObject*>();
}

} // namespace

bool HasTextProperty(const QObject* component, const QString& name)
{
    return bool(TextSetter(const_cast<QObject*>(component), name));
}

QObject* FindOwnedComponent(const QObject* owner, const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (QObject* child : owner->children()) {
        if (SameText(child->objectName(), name))
            return child;
    }
    // A frame and another window own what they hold.
    for (const QObject* child : owner->children()) {
        const bool ownsItsParts = qobject_cast<const QDialog*>(child) || IsFrameClass(child->metaObject());
        if (QObject* found = ownsItsParts ? nullptr : FindOwnedComponent(child, name))
            return found;
    }
    return nullptr;
}

bool SetComponentText(QObject* target, const QString& path, const QString& value, const QString& hint)
{
    if (path.isEmpty()) {
        if (!SetText(target, "Caption", value) && !SetLines(target, "Items", value, true))
            return false;
        SetText(target, "Hint", hint);
        return true;
    }
    if (SetText(target, path, value) || SetLines(target, path, value, false))
        return true;
    QObject* part = FindPart(target, path.section(u'.', 0, 0));
    return part && SetComponentText(part, path.section(u'.', 1), value, hint);
}
