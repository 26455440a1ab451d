/*
 * Keeps the state of widgets, the placement of controls and the shortcuts of actions in an options
 * store, and brings them back. Each read or write builds a short-lived CComponentSection, which
 * binds the store, the section and the component's object name, and sends single values through
 * it. State and shortcuts first try a property that takes the whole subsection, and use single
 * keys when the component has no such property. Reads hand in the present value or a marker as the
 * default, so a missing key changes nothing. A read and its matching write must agree on key names
 * and on the kinds of widget they know.
 */
#include "Common/options/Options.h"

#include "Common/controls/PublishedProperties.h"
#include "platform/runtime/StringList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

// The part of TCustomOptions that knows widgets.

namespace {

/// The subsection of one component. A read gives the value passed when the key is missing.
class CComponentSection {
public:
    // The object name is taken once, here. Components of one section need different names: with an
    // empty name MakeSectionName yields the section alone, so unnamed components would share their
    // keys.
    CComponentSection(TCustomOptions& options, const QString& section, const QObject* component)
        : FOptions(options), FSection(section), FName(component->objectName())
    {
    }

    // The type of the default picks the overload, and with it the text form. Pass a QString for
    // text: a bare string literal would convert to bool before it converts to QString.
    QString Read(const QString& key, const QString& def) { return FOptions.ReadString(FSection, FName, key, def); }
    int Read(const QString& key, int def) { return FOptions.ReadInteger(FSection, FName, key, def); }
    bool Read(const QString& key, bool def) { return FOptions.ReadBool(FSection, FName, key, def); }
    void Write(const QString& key, const QString& value) { FOptions.WriteString(FSection, FName, key, value); }
    void Write(const QString& key, int value) { FOptions.WriteInteger(FSection, FName, key, value); }
    void Write(const QString& key, bool value) { FOptions.WriteBool(FSection, FName, key, value); }
    void Delete(const QString& key) { FOptions.DeleteKey(FSection, FName, key); }

    /// The stored index if it is -1 or one of `count` items.
    int ReadIndex(const QString& key, int current, int count)
    {
        const int index = Read(key, current);
        // With 3 items, a stored 2 or -1 is accepted, while 3 or -2 gives `current`. This matters
        // when the list has become shorter since the index was written.
        return index >= -1 && index < count ? index : current;
    }

    /// Both hand the whole subsection over, and are false when the component has no such text or list of lines.
    bool ReadProperty(QObject* component, const QString& name)
    {
        // On false nothing has been read, and the caller goes on with single keys.
        if (!HoldsLines(component, name))
            return false;
        TStringList lines;
        FOptions.ReadSectionValues(FSection, FName, lines);
        // There is no default here: with nothing stored, `lines` is empty and the property is set
        // to that. A text property gets the lines joined, an object property gets them as a list,
        // which mirrors WriteProperty.
        SetPropValue(component, name, IsStrProp(component, name) ? QVariant(lines.GetText()) : QVariant(lines.Lines()));
        return true;
    }

    bool WriteProperty(const QObject* component, const QString& name)
    {
        if (!HoldsLines(component, name))
            return false;
        const QVariant value = GetPropValue(component, name);
        const bool isText = IsStrProp(component, name);
        // Replacing instead of adding keeps lines that were removed from the property from coming
        // back at the next read. Other keys stored under the same section and object name go as
        // well.
        FOptions.ReplaceSection(FSection, FName,
                                isText ? TStringList::FromText(value.toString()) : value.toStringList());
        return true;
    }

private:
    static bool HoldsLines(const QObject* component, const QString& name)
    {
        return IsStrProp(component, name) || IsPropOfKind(component, name, tkClass);
    }

    // Not owned; the store has to outlive this object, which is why it is only created on the
    // stack of one call.
    TCustomOptions& FOptions;
    QString FSection;
    QString FName;
};

QAbstractButton* AsCheckButton(QObject* component)
{
    // Only these two kinds count. Another QAbstractButton, such as a checkable push button, gives
    // null and its mark is not kept.
    const bool fits = qobject_cast<QCheckBox*>(component) || qobject_cast<QRadioButton*>(component);
    return fits ? static_cast<QAbstractButton*>(component) : nullptr;
}

/// Empty unless the component is a group of radio buttons.
QList<QRadioButton*> RadioButtonsOf(QObject* component)
{
    if (!qobject_cast<QGroupBox*>(component))
        return {};
    // Buttons of a nested group box belong to that box and stay out. The stored index is a place
    // in this list, which follows the order of the children, so a button inserted before others
    // shifts the meaning of stored values.
    return component->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
}

int CheckedIndex(const QList<QRadioButton*>& buttons)
{
    const auto checked = std::ranges::find_if(buttons, &QRadioButton::isChecked);
    // With the third button checked this gives 2, with none checked -1.
    return checked == buttons.end() ? -1 : int(checked - buttons.begin());
}

bool IsCheckList(const QListWidget& list)
{
    // The first item speaks for the whole list, and an empty list counts as a plain one. Fill the
    // list before its state is read, or its marks cannot be restored.
    return list.count() > 0 && list.item(0)->data(Qt::CheckStateRole).isValid();
}

QString CheckKey(int index)
{
    return "Checked" + QString::number(index);
}

void ReadComboBox(CComponentSection& stored, QComboBox& combo)
{
    // A combo box that is read-only keeps its present choice. The property is optional, so its
    // presence is tested before its value is fetched.
    if (IsOrdProp(&combo, "ReadOnly") && GetPropValue(&combo, "ReadOnly").toInt() != 0)
        return;
    // The index goes first, because choosing an item also replaces the text of an editable box.
    // With a stored index of 1 and a typed text "abc", item 1 is chosen and "abc" then put over
    // it. In the other order the typed text would be lost.
    combo.setCurrentIndex(stored.ReadIndex("ItemIndex", combo.currentIndex(), combo.count()));
    const QString text = stored.Read("Text", combo.currentText());
    if (combo.isEditable() && text != combo.currentText())
        combo.setEditText(text);
}

void ReadList(CComponentSection& stored, QListWidget& list)
{
    if (!IsCheckList(list))
        return list.setCurrentRow(stored.ReadIndex("ItemIndex", list.currentRow(), list.count()));
    for (int index = 0; index < list.count(); ++index) {
        QListWidgetItem& item = *list.item(index);
        // Only two states are kept: a partly checked item counts as not checked, here and in
        // WriteList.
        item.setCheckState(stored.Read(CheckKey(index), item.checkState() == Qt::Checked) ? Qt::Checked
                                                                                          : Qt::Unchecked);
    }
}

void WriteList(CComponentSection& stored, const QListWidget& list)
{
    if (!IsCheckList(list))
        return stored.Write("ItemIndex", list.currentRow());
    // The bound is for a damaged count.
    constexpr int MostItems = 10000;
    // Removes the marks of items that are gone: with a stored count of 5 and 3 items now, keys 4
    // and 3 are deleted. This must run before the new count is written, as the old one is its
    // starting point.
    for (int index = std::min(stored.Read("ItemsCount", 0), MostItems) - 1; index >= list.count(); --index)
        stored.Delete(CheckKey(index));
    stored.Write("ItemsCount", list.count());
    for (int index = 0; index < list.count(); ++index)
        stored.Write(CheckKey(index), list.item(index)->checkState() == Qt::Checked);
}

/// Which values of a control's placement are kept.
struct CPlacementParts {
    // Reading and writing both decide through this constructor, so they handle the same keys as
    // long as the control's size limits, its policy and `always` are the same.
    CPlacementParts(const QWidget& control, bool always)
    {
        // A control that stretches with its parent has no size of its own.
        const Qt::Orientations stretched =
            control.isWindow() ? Qt::Orientations() : control.sizePolicy().expandingDirections();
        Position = always || control.isWindow();
        // Equal limits mean a fixed size: a control fixed at 200 has 200 for both, so its width is
        // not kept.
        Width = always || (control.minimumWidth() < control.maximumWidth() && !(stretched & Qt::Horizontal));
        Height = always || (control.minimumHeight() < control.maximumHeight() && !(stretched & Qt::Vertical));
        // Follows from the lines above and must come after them. `always` does not make a child
        // control count as maximized.
        Maximized = control.isWindow() && Width && Height;
    }

    bool Position, Width, Height, Maximized;
};

QList<QAction*> NamedActionsOf(QObject* component)
{
    auto* widget = qobject_cast<QWidget*>(component);
    // A widget gives the actions added to it, whoever owns them; another object gives the actions
    // that are its direct children.
    QList<QAction*> actions =
        widget ? widget->actions() : component->findChildren<QAction*>(Qt::FindDirectChildrenOnly);
    // The object name is the key of a shortcut, so an action without one cannot be stored.
    actions.removeIf([](const QAction* action) { return action->objectName().isEmpty(); });
    return actions;
}

} // namespace

void TCustomOptions::ReadComponentState(const QString& section, QObject* component)
{
    CComponentSection stored(*this, section, component);
    if (stored.ReadProperty(component, "IniStrings"))
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(component)) {
        edit->setText(stored.Read("Text", edit->text()));
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(component)) {
        // With no stored text the memo's own text comes back and setPlainText is skipped, which
        // would reset the cursor and the undo history. The line separators that
        // WriteComponentState puts in become line feeds again.
        if (const QString text = stored.Read("Text", memo->toPlainText()); text != memo->toPlainText())
            memo->setPlainText(QString(text).replace(QChar::LineSeparator, u'\n'));
    } else if (auto* button = AsCheckButton(component)) {
        button->setChecked(stored.Read("Checked", button->isChecked()));
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        ReadComboBox(stored, *combo);
    } else if (const auto radios = RadioButtonsOf(component); !radios.isEmpty()) {
        // value() gives null for an index outside the list, so -1, a missing key or a stored 5
        // among 3 buttons leaves the choice alone.
        if (QRadioButton* chosen = radios.value(stored.Read("ItemIndex", -1)))
            chosen->setChecked(true);
    } else if (auto* list = qobject_cast<QListWidget*>(component)) {
        ReadList(stored, *list);
    } else if (auto* pages = qobject_cast<QTabWidget*>(component)) {
        // No range check is needed here or for the tab bar, as Qt ignores an index that has no
        // tab.
        pages->setCurrentIndex(stored.Read("ActivePageIndex", pages->currentIndex()));
    } else if (auto* tabs = qobject_cast<QTabBar*>(component)) {
        tabs->setCurrentIndex(stored.Read("TabIndex", tabs->currentIndex()));
    }
}

void TCustomOptions::WriteComponentState(const QString& section, QObject* component)
{
    CComponentSection stored(*this, section, component);
    if (stored.WriteProperty(component, "IniStrings"))
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(component)) {
        stored.Write("Text", edit->text());
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(component)) {
        // A line feed would end the value, and make further keys of the text.
        stored.Write("Text", memo->toPlainText().replace(u'\n', QChar::LineSeparator));
    } else if (auto* button = AsCheckButton(component)) {
        stored.Write("Checked", button->isChecked());
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        stored.Write("ItemIndex", combo->currentIndex());
        // The text is stored beside the index because an editable box can hold a text that is none
        // of its items.
        stored.Write("Text", combo->currentText());
    } else if (const auto radios = RadioButtonsOf(component); !radios.isEmpty()) {
        stored.Write("ItemIndex", CheckedIndex(radios));
    } else if (auto* list = qobject_cast<QListWidget*>(component)) {
        WriteList(stored, *list);
    } else if (auto* pages = qobject_cast<QTabWidget*>(component)) {
        stored.Write("ActivePageIndex", pages->currentIndex());
    } else if (auto* tabs = qobject_cast<QTabBar*>(component)) {
        stored.Write("TabIndex", tabs->currentIndex());
    }
}

void TCustomOptions::ReadPlacement(const QString& section, QWidget* control, bool always)
{
    CComponentSection stored(*this, section, control);
    const CPlacementParts parts(*control, always);

    // Moving or resizing a window, even to where it is, would end its automatic placing and sizing.
    const QPoint position(stored.Read("Left", control->x()), stored.Read("Top", control->y()));
    // Without a stored "Left" an unchanged position means no move. With one, the window is moved
    // even to the same spot, so that the stored place holds against automatic placing.
    if (parts.Position && (position != control->pos() || ValueExists(section, control->objectName(), "Left")))
        control->move(position);
    // A part that is not kept takes its present value: a width fixed at 300 and a stored height of
    // 500 give 300 x 500.
    const QSize size(parts.Width ? stored.Read("Width", control->width()) : control->width(),
                     parts.Height ? stored.Read("Height", control->height()) : control->height());
    if (size != control->size())
        control->resize(size);
    // Comes after moving and resizing, and adds the flag to the other state bits. A stored false
    // does not undo a maximized state.
    if (parts.Maximized && stored.Read("Maximized", false))
        control->setWindowState(control->windowState() | Qt::WindowMaximized);
}

void TCustomOptions::WritePlacement(const QString& section, QWidget* control, bool always)
{
    CComponentSection stored(*this, section, control);
    const CPlacementParts parts(*control, always);
    if (parts.Position) {
        // For a window, x() and y() include the frame and width() and height() do not; move() and
        // resize() in ReadPlacement count the same way.
        stored.Write("Left", control->x());
        stored.Write("Top", control->y());
    }
    if (parts.Width)
        stored.Write("Width", control->width());
    if (parts.Height)
        stored.Write("Height", control->height());
    if (parts.Maximized)
        stored.Write("Maximized", control->isMaximized());
}

void TCustomOptions::ReadShortcuts(const QString& section, QObject* component)
{
    CComponentSection stored(*this, section, component);
    if (stored.ReadProperty(component, "Shortcuts"))
        return;
    // Marks a missing key. An empty text cannot do that, because it is what an action without a
    // shortcut stores, and reading it has to clear the shortcut.
    const QString unchanged = "-";
    for (QAction* action : NamedActionsOf(component)) {
        if (const QString text = stored.Read(action->objectName(), unchanged); text != unchanged)
            action->setShortcut(QKeySequence::fromString(text));
    }
}

void TCustomOptions::WriteShortcuts(const QString& section, QObject* component)
{
    CComponentSection stored(*this, section, component);
    if (stored.WriteProperty(component, "Shortcuts"))
        return;
    // toString() and fromString() both use the portable format by default, so the stored text does
    // not depend on the language of the system.
    for (const QAction* action : NamedActionsOf(component))
        stored.Write(action->objectName(), action->shortcut().toString());
}
