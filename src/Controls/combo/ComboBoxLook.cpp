// The parts, sizes and drawing of TComboBoxExt.

#include "Controls/combo/ComboBoxEdit.h"
#include "Controls/combo/ComboBoxExt.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"
#include "platform/ui/SharedPalette.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QListView>
#include <QScreen>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

/// Left and right of an item's text.
constexpr int TextPadding = 4;
// The number of rows for which the simple styles ask room in sizeHint.
constexpr int OpenListRows = 5;

/// The application's style, except that the list always drops down and scrolls instead of opening like a menu.
class CDropDownStyle : public CSharedPaletteStyle {
public:
    static QStyle* Shared()
    {
        // One style serves all combo boxes. The application owns it, and the pointer turns null
        // when the style is destroyed, so a later call makes a new one.
        static QPointer<QStyle> style;
        if (!style) {
            // A proxy has no name of its own: the style it stands on has.
            const QStyle* application = QApplication::style();
            if (const auto* proxy = qobject_cast<const QProxyStyle*>(application))
                application = proxy->baseStyle();
            style = new CDropDownStyle(application->name());
            style->setParent(qApp);
        }
        return style;
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override
    {
        return hint == SH_ComboBox_Popup ? 0 : CSharedPaletteStyle::styleHint(hint, option, widget, result);
    }

private:
    explicit CDropDownStyle(const QString& name) : CSharedPaletteStyle(name) {}
};

QColor Mix(const QColor& font, const QColor& background, int backgroundWeight)
{
    const auto channel = [&](int own, int other) { return (own + backgroundWeight * other) / 4; };
    return {channel(font.red(), background.red()), channel(font.green(), background.green()),
            channel(font.blue(), background.blue())};
}

} // namespace

/// Lets the combo box measure and draw the rows of its lists.
class TComboBoxRows : public QStyledItemDelegate {
public:
    explicit TComboBoxRows(TComboBoxExt* combo) : QStyledItemDelegate(combo), FCombo(combo) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TOwnerDrawState state;
        state.Include(odSelected, option.state.testFlag(QStyle::State_Selected));
        // DrawItem sets a clip, a pen and a font, which would otherwise carry over to the rows
        // drawn next.
        painter->save();
        RunGuarded([&] { FCombo->DrawItem(*painter, index.row(), option.rect, state); });
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The common height is the starting value, and just the two variable styles let
        // OnMeasureItem change it per row.
        int height = FCombo->GetItemHeight();
        const bool variable = FCombo->FStyle == cseOwnDrwVariableList || FCombo->FStyle == cseOwnDrwVariableDropDown;
        if (variable && FCombo->OnMeasureItem)
            RunGuarded([&] { FCombo->OnMeasureItem(index.row(), height); });
        // The width is a mere placeholder, since showPopup sets the width of the list from
        // GetDroppedWidth.
        return {1, height};
    }

private:
    TComboBoxExt* FCombo;
};

void TComboBoxExt::PrepareList()
{
    setStyle(CDropDownStyle::Shared());
    setItemDelegate(new TComboBoxRows(this));
    // Key presses that reach the dropped-down list pass through eventFilter, which hands typing on
    // to the edit part.
    view()->installEventFilter(this);
}

bool TComboBoxExt::StyleHasEdit() const
{
    return FStyle != cseDropDownList && FStyle != cseOwnDrwFixedList && FStyle != cseOwnDrwVariableList;
}

void TComboBoxExt::UpdateParts()
{
    // Index and text are read before the parts are swapped, because Qt may change both while it
    // installs a line edit.
    const int index = currentIndex();
    const QString text = GetText();
    // StrongFocus leaves out the wheel, so scrolling over the box does not give it the focus;
    // wheelEvent depends on that. Any other policy is kept.
    const Qt::FocusPolicy policy = focusPolicy() == Qt::WheelFocus ? Qt::StrongFocus : focusPolicy();
    hidePopup();
    // A read-only or edit-only box gets an edit part even in a list style, because a plain field
    // shows its text there. An edit part that already exists is reused.
    if (!StyleHasEdit() && !IsPlainField()) {
        setEditable(false);
    } else if (!EditPart()) {
        setLineEdit(new TComboBoxEdit(this));
        // Qt's own completer would compete with the completion that TComboBoxEdit does.
        setCompleter(nullptr);
        // On these Qt would select the item that the text names.
        disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
        disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    }
    setFocusPolicy(policy);
    UpdateOpenList();
    if (EditPart()) {
        EditPart()->setReadOnly(FReadOnly || FOptions.Contains(ceoEditReadOnly));
        ShowState(index, text);
        if (!hasFocus())
            EditPart()->setCursorPosition(0);
    }
    UpdateColor();
    // The size has not changed, so Qt would send no resize event; calling the handler directly
    // places the edit part and the open list for the new state.
    QResizeEvent placeParts(size(), size());
    resizeEvent(&placeParts);
    updateGeometry();
    update();
}

void TComboBoxExt::UpdateOpenList()
{
    const bool wanted = StyleIsSimple() && !IsPlainField();
    if (wanted == (FOpenList != nullptr))
        return;
    // With an open list the box may grow in height and the list takes the extra room; without it
    // the height is fixed.
    setSizePolicy(sizePolicy().horizontalPolicy(), wanted ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    if (!wanted) {
        FOpenList->hide();
        // The pointer is cleared at once so that nothing uses the old list. Deletion waits,
        // because a handler of the list's own click may have caused this change.
        return std::exchange(FOpenList, nullptr)->deleteLater();
    }
    FOpenList = new QListView(this);
    // Both lists show the same model, so a change of the items reaches each of them.
    FOpenList->setModel(model());
    FOpenList->setItemDelegate(new TComboBoxRows(this));
    FOpenList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without focus of its own, the list leaves the keyboard to the combo box while it is clicked.
    FOpenList->setFocusPolicy(Qt::NoFocus);
    FOpenList->show();
    EventsOf(FOpenList).OnDblClick = [this] { Notify(OnDblClick); };
    ConnectGuarded(FOpenList, &QListView::clicked, this, [this](const QModelIndex& item) {
        // SetItemIndex alone would accept a disabled row under ceoAllowSelectDisabledItem, which
        // is meant for code and not for clicks.
        if (IsRowEnabled(item.row())) {
            SetItemIndex(item.row());
            ItemChosen();
        }
    });
}

void TComboBoxExt::UpdateColor()
{
    SetControlColor(this, GetColor());
}

int TComboBoxExt::GetItemHeight() const
{
    return FAutoSize ? fontMetrics().height() + 2 : FItemHeight;
}

void TComboBoxExt::SetItemHeight(int height)
{
    if (FAutoSize || height <= 0)
        return;
    FItemHeight = height;
    updateGeometry();
}

void TComboBoxExt::SetAutoSize(bool autoSize)
{
    // The height in use is stored before the flag changes, so switching AutoSize off keeps it:
    // with a font height of 16 the items stay at 18.
    FItemHeight = GetItemHeight();
    FAutoSize = autoSize;
    updateGeometry();
}

void TComboBoxExt::SetWidthInChars(int count)
{
    setMinimumContentsLength(count);
    setSizeAdjustPolicy(count > 0 ? AdjustToMinimumContentsLengthWithIcon : AdjustToContents);
}

int TComboBoxExt::FieldHeight() const
{
    return FAutoSize ? QComboBox::sizeHint().height() : FItemHeight + 6;
}

QSize TComboBoxExt::sizeHint() const
{
    int width = QComboBox::sizeHint().width();
    if (minimumContentsLength() == 0) {
        // One long item must not make the whole form wide.
        const int digit = fontMetrics().horizontalAdvance(u'0');
        // With digits 7 pixels wide, a box with an edit part gets 126 to 280 pixels and a plain
        // list 56 to 280. A width set through SetWidthInChars skips these limits.
        width = std::clamp(width, (StyleHasEdit() ? 18 : 8) * digit, 40 * digit);
    }
    // With items 18 pixels high, the open list adds 5 * 18 + 2 * 2 = 94 pixels.
    return {width, FieldHeight() + (FOpenList ? OpenListRows * GetItemHeight() + 2 * GetBorderWidth() : 0)};
}

QSize TComboBoxExt::minimumSizeHint() const
{
    // The height covers the field alone, so a tight layout may squeeze the open list away.
    return {std::min(sizeHint().width(), 8 * fontMetrics().horizontalAdvance(u'0')), FieldHeight()};
}

void TComboBoxExt::initStyleOption(QStyleOptionComboBox* option) const
{
    QComboBox::initStyleOption(option);
    if (FOpenList)
        option->rect.setHeight(FieldHeight());
    // Qt places the edit part beside the button; a button beyond the right edge leaves it the whole width.
    if (!HasButton()) {
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, option, QStyle::SC_ComboBoxEditField, this);
        // Widens the rectangle by the gap right of the edit field, less the border. At width 100
        // with the field ending at 78 it becomes 119; the gap of 21 then lies further right, and
        // the field ends at 97, two pixels before the edge.
        option->rect.setWidth(2 * width() - GetBorderWidth() - field.right() - 1);
    }
}

void TComboBoxExt::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    // The open list fills what is left below the field.
    if (FOpenList)
        FOpenList->setGeometry(rect().adjusted(0, FieldHeight(), 0, 0));
}

int TComboBoxExt::GetVisibleWidth() const
{
    QStyleOptionComboBox option;
    // Going through initStyleOption counts the full width when there is no button.
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
}

int TComboBoxExt::CalculateMaxItemsWidth(bool addScrollBar) const
{
    if (!parentWidget())
        return 0;
    int widest = 0;
    for (int i = 0; i < count(); ++i) {
        // A text 50 pixels wide needs 58. In the owner-drawn styles this is the value that
        // OnMeasureItemWidth receives and may change.
        int width = fontMetrics().horizontalAdvance(Items.Get(i)) + 2 * TextPadding;
        if (IsOwnerDraw() && OnMeasureItemWidth)
            OnMeasureItemWidth(i, width);
        widest = std::max(widest, width);
    }
    return widest + (addScrollBar ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0);
}

void TComboBoxExt::SetNecessaryDropWidth()
{
    const QRect desktop = screen()->virtualGeometry();
    // The room reaches from the left edge of the box to the right end of the whole desktop. With
    // 220 pixels of room, a box 150 wide and a widest item of 300, the list gets 220; the limit is
    // not set below the width of the box itself.
    const int room = desktop.x() + desktop.width() - mapToGlobal(QPoint(0, 0)).x();
    FDroppedWidth = std::min(CalculateMaxItemsWidth(maxVisibleItems() < count()), std::max(room, width()));
}

int TComboBoxExt::GetDroppedWidth()
{
    if (FOptions.Contains(ceoAutoDroppedWidth))
        SetNecessaryDropWidth();
    // Zero stands for the width of the box. It is also what the automatic width yields for an
    // empty list.
    return FDroppedWidth == 0 ? width() : FDroppedWidth;
}

void TComboBoxExt::showPopup()
{
    if (!HasButton())
        return;
    RunGuarded([this] {
        // OnDropDown runs first, so items that a handler adds now are included in the width
        // measured next.
        Notify(OnDropDown);
        const int listWidth = GetDroppedWidth();
        // A minimum of 0 removes the one left by an earlier, wider list.
        view()->setMinimumWidth(listWidth > width() ? listWidth : 0);
        view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        QComboBox::showPopup();
    });
}

bool TComboBoxExt::event(QEvent* event)
{
    // A tooltip set on the control itself takes precedence over the hints for clipped text.
    if (event->type() != QEvent::ToolTip || !toolTip().isEmpty())
        return QComboBox::event(event);
    const QPoint point = static_cast<QHelpEvent*>(event)->pos();
    if (!FOpenList || !FOpenList->geometry().contains(point)) {
        ShowClippedTextHint(this, GetText(), GetVisibleWidth() - TextPadding);
        return true;
    }
    QWidget* list = FOpenList->viewport();
    const QModelIndex item = FOpenList->indexAt(list->mapFrom(this, point));
    // Away from the items the row is -1 and the text empty, so the test below fails and the hint
    // is hidden.
    const QString text = itemText(item.row());
    if (fontMetrics().horizontalAdvance(text) + TextPadding > list->width())
        ShowTextHint(list, text, FOpenList->visualRect(item).topLeft(), FOpenList->visualRect(item));
    else
        HideHint();
    return true;
}

void TComboBoxExt::paintEvent(QPaintEvent* event)
{
    // Here the selected item has to be drawn inside the field by the handler, as there is no edit
    // part to show it.
    const bool drawsField = !EditPart() && IsOwnerDraw() && OnDrawItemExt && currentIndex() >= 0;
    if (HasButton() && !drawsField)
        return QComboBox::paintEvent(event);

    QStylePainter painter(this);
    QStyleOptionComboBox combo;
    initStyleOption(&combo);
    if (HasButton()) {
        painter.drawComplexControl(QStyle::CC_ComboBox, combo);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxEditField, this);
        RunGuarded([&] { DrawItem(painter, currentIndex(), field, {odComboBoxEdit}); });
        return;
    }
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // The height comes from initStyleOption, which limits it to the field above an open list. The
    // width stays that of the widget, because the one in combo may be stretched beyond the right
    // edge.
    frame.rect.setHeight(combo.rect.height());
    frame.state |= QStyle::State_Sunken;
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    painter.drawPrimitive(QStyle::PE_PanelLineEdit, frame);
}

void TComboBoxExt::DrawItem(QPainter& painter, int index, const QRect& area, TOwnerDrawState state) const
{
    // Index -1 stands for the text in the field and counts as a normal item.
    const TComboBoxExtItemKind kind = index < 0 ? cikNormal : GetRowKind(index);
    const bool highlighted = kind == cikNormal && state.Contains(odSelected);
    const QColor background = palette().color(highlighted ? QPalette::Highlight : QPalette::Base);
    QColor color = palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text);
    QFont rowFont = font();
    if (kind == cikSeparator) {
        // Replacing the state drops odSelected, so a handler does not draw a separator as
        // selected.
        state = {odGrayed, odDisabled};
        color = Mix(color, background, 1);
        rowFont.setPixelSize(qRound(fontInfo().pixelSize() * 0.8));
    } else if (kind == cikDisabled) {
        state = {odDisabled};
        color = Mix(color, background, 3);
    }
    // A text longer than its row must not run into what lies beside it.
    painter.setClipRect(area);
    painter.fillRect(area, background);
    painter.setPen(color);
    painter.setFont(rowFont);

    // The flag starts as true when a handler will be called. A handler that sets it to false gets
    // the standard drawing below.
    bool handled = OnDrawItemExt && (IsOwnerDraw() || (index < 0 && FOptions.Contains(ceoOwnerDrawEdit)));
    if (handled)
        OnDrawItemExt(painter, index, area, state, handled);
    if (handled)
        return;
    const QString text = index < 0 ? GetText() : Items.Get(index);
    if (kind == cikSeparator)
        DrawSeparator(painter, text, area);
    else
        painter.drawText(area.adjusted(TextPadding - 1, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void TComboBoxExt::DrawSeparator(QPainter& painter, const QString& text, const QRect& area) const
{
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text);
    // The gap leaves padding on both sides of the text. In an area 200 wide, a text of 52 gives a
    // gap of 60 and lines of about 70 on either side; without a text the two lines meet in the
    // middle.
    const int gap = text.isEmpty() ? 0 : painter.fontMetrics().horizontalAdvance(text) + 2 * TextPadding;
    const int piece = (area.width() - gap) / 2;
    const int middle = area.center().y();
    painter.setPen(palette().color(QPalette::Text));
    // A text that fills the row leaves a piece of 1 or less, even a negative one, and then no line
    // is drawn.
    if (piece > 1) {
        painter.drawLine(area.left() + 1, middle, area.left() + piece, middle);
        painter.drawLine(area.right() - piece, middle, area.right() - 1, middle);
    }
}
