#pragma once

#include "Controls/combo/ComboBoxExtStrings.h"
#include "Controls/common/NullValues.h"
#include "Controls/common/ReadOnlyColors.h"
#include "Controls/edits/InputFilter.h"
#include "platform/runtime/Set.h"
#include "platform/ui/ControlEvents.h"

#include <QComboBox>

class QListView;
class TComboBoxEdit;

enum TComboBoxStyleExt {
    cseDropDown,     ///< free text with a list that drops down
    cseSimple,       ///< free text above a list that is always open
    cseDropDownList, ///< only the list
    cseOwnDrwFixedList,
    cseOwnDrwVariableList,
    cseOwnDrwFixedDropDown,
    cseOwnDrwVariableDropDown,
    cseOwnDrwSimple,
};

enum TComboBoxExtOption {
    ceoAutoSearch,         ///< a text selects the item that it begins, and is completed
    ceoExtendedDraw,       ///< the kinds of the items take effect
    ceoAutoDroppedWidth,   ///< the list is as wide as its widest item
    ceoTypeOnlyFromList,   ///< only the beginning of an item can be typed
    ceoChooseOnlyFromList, ///< the control cannot be left with a text that is no item
    ceoEditReadOnly,       ///< no typing, but the list works
    ceoOwnerDrawEdit,      ///< while not focused, the text is drawn like a row with the index -1
    ceoAutoSearchShortestString,
    ceoAllowSelectDisabledItem, ///< from code
};
using TComboBoxExtOptions = TSet<TComboBoxExtOption>;

enum TOwnerDrawFlag { odSelected, odGrayed, odDisabled, odComboBoxEdit };
using TOwnerDrawState = TSet<TOwnerDrawFlag>;

/// The kit's combo box, whose items carry ids. Changes from code fire no event. Use its own operations, not
/// `QComboBox`'s, which select items unasked.
class TComboBoxExt : public QComboBox, public CControlEvents, public CReadOnlyColors {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)

public:
    explicit TComboBoxExt(QWidget* parent = nullptr, const QString& name = {}, TComboBoxStyleExt style = cseDropDown);

    TComboBoxExtStrings* GetItemsEx() { return &Items; }
    /// -1 for none. Selecting none empties the text.
    int GetItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index);
    /// `EmptyItemId` when nothing is selected.
    int GetItemId() const;
    /// An id that no item has selects nothing.
    void SetItemId(int id) { SetItemIndex(Items.IndexOfObject(id)); }
    QString GetText() const { return currentText(); }
    /// With `ceoAutoSearch`, and in a plain list, the item of that text is selected.
    void SetText(const QString& text);
    /// Removes the items and the text.
    void Clear();

    int GetSelStart() const;
    int GetSelLength() const;
    void SetSelStart(int start);
    void SetSelLength(int length);
    void SelectAll();

    TComboBoxStyleExt GetStyleExt() const { return FStyle; }
    void SetStyleExt(TComboBoxStyleExt style);
    bool IsOwnerDraw() const { return FStyle > cseDropDownList; }
    TComboBoxExtOptions GetOptions() const { return FOptions; }
    void SetOptions(TComboBoxExtOptions options);
    /// A read-only or edit-only combo box looks like a plain field, without button or list.
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    bool GetEditOnly() const { return FEditOnly; }
    void SetEditOnly(bool editOnly);
    bool GetSorted() const { return FSorted; }
    void SetSorted(bool sorted);
    TEditInputType GetEditInputType() const { return FEditInputType; }
    void SetEditInputType(TEditInputType type) { FEditInputType = type; }
    /// Limits what the user enters; 0 is no limit.
    int GetMaxLength() const { return FMaxLength; }
    void SetMaxLength(int length) { FMaxLength = length; }

    TComboBoxExtItemKind GetRowKind(int index) const;
    void SetRowKind(int index, TComboBoxExtItemKind kind) { Items.PutRowKind(index, kind); }
    bool GetRowEnabled(int index) const { return GetRowKind(index) == cikNormal; }
    /// True also for an index outside the list.
    bool IsRowEnabled(int index) const;

    /// The enabled item that equals the text or begins with it, without regard to case; -1 for none.
    int FindStringPosition(const QString& text, bool exact) const;
    /// Whether the user may turn the text into `candidate`.
    bool CheckString(const QString& candidate) const;

    /// 0 for what is no integer.
    int GetAsInteger() const;
    void SetAsInteger(int value);
    /// 0 for an empty text; what is no number raises `EConvertError`.
    double GetAsDouble() const;
    void SetAsDouble(double value);

    QString GetIniStrings() const;
    void SetIniStrings(const QString& state);

    bool GetDroppedDown() const;
    int GetDropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int count) { setMaxVisibleItems(count); }
    int GetDroppedWidth();
    void SetDroppedWidth(int width) { FDroppedWidth = width; }
    /// The widest item in pixels; 0 without a parent.
    int CalculateMaxItemsWidth(bool addScrollBar) const;
    int GetVisibleWidth() const;
    int GetBorderWidth() const { return 2; }
    /// With `AutoSize` the item height follows the font, and `SetItemHeight` is ignored.
    bool GetAutoSize() const { return FAutoSize; }
    void SetAutoSize(bool autoSize);
    int GetItemHeight() const;
    void SetItemHeight(int height);
    /// The control asks its layout for room for this many characters, however long its items are.
    void SetWidthInChars(int count);

    bool Focused() const;
    bool DoExit() override;
    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    TComboBoxExtStrings Items;
    int EmptyItemId = NullIntValue;
    /// The user has typed or has chosen an item.
    TNotifyEvent OnChange;
    /// The user has chosen an item; comes before `OnChange`.
    TNotifyEvent OnClick;
    TNotifyEvent OnDropDown;
    /// For the owner-drawn styles: these may change an item's size in pixels, and draw it.
    std::function<void(int index, int& width)> OnMeasureItemWidth;
    std::function<void(int index, int& height)> OnMeasureItem;
    std::function<void(QPainter& painter, int index, const QRect& area, TOwnerDrawState state, bool& handled)>
        OnDrawItemExt;

protected:
    bool LooksReadOnly() const override { return FReadOnly; }
    void UpdateColor() override;
    void initStyleOption(QStyleOptionComboBox* option) const override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class TComboBoxEdit;
    friend class TComboBoxExtStrings;
    friend class TComboBoxRows;

    bool StyleHasEdit() const;
    bool StyleIsSimple() const { return FStyle == cseSimple || FStyle == cseOwnDrwSimple; }
    /// Neither button nor list is shown.
    bool IsPlainField() const { return FReadOnly || FEditOnly; }
    bool HasButton() const { return !IsPlainField() && !StyleIsSimple(); }
    bool SavesText() const { return (StyleHasEdit() || FEditOnly) && !FReadOnly; }
    TComboBoxEdit* EditPart() const;
    void PrepareList();
    void UpdateParts();
    void UpdateOpenList();
    int FieldHeight() const;

    /// Shows an item, or none, with any text and without an event.
    void ShowState(int index, const QString& text);
    /// Runs a change of the list, keeping the selected item, if it is still there, and the text.
    void ChangeItems(const std::function<void()>& change);
    void ItemChosen();
    void SetNecessaryDropWidth();

    void DrawItem(QPainter& painter, int index, const QRect& area, TOwnerDrawState state) const;
    void DrawSeparator(QPainter& painter, const QString& text, const QRect& area) const;

    TComboBoxExtOptions FOptions{ceoAutoDroppedWidth, ceoAutoSearchShortestString};
    TComboBoxStyleExt FStyle;
    TEditInputType FEditInputType = eitString;
    QListView* FOpenList = nullptr;
    int FDroppedWidth = 0;
    int FItemHeight = 16;
    int FMaxLength = 0;
    bool FReadOnly = false;
    bool FEditOnly = false;
    bool FAutoSize = true;
    bool FSorted = false;
};
