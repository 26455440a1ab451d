/*
 * A push button that paints itself: the style's bevel, an arrow part at the right when there is a
 * menu, then a picture and a caption as the options say, or whatever OnDraw paints instead. The
 * setters store their value and have the button measured and painted anew through LookChanged; the
 * alternative captions reach the button's text through UpdateCaptionByAlter. A mouse or key press
 * either opens the menu through DropDown or becomes a click, which raises OnClick.
 */
#include "Controls/buttons/ButtonPict.h"

#include "platform/runtime/Exception.h"
#include "platform/ui/Action.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QMenu>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// Shared by the hit test, the size hint and the painting, which have to agree on it.
constexpr int DropDownWidth = 17;
constexpr int ImageGap = 4;
constexpr int ContentInset = 2;
constexpr int FocusInset = 4;
/// Around the picture of a button without a caption.
constexpr int ImagePadding = 4;

[[noreturn]] void RefuseEmptyCaptions()
{
    throw Exception("Setted option UseAlterCaptions - can't set empty AlterCaptions");
}

} // namespace

TButtonPict::TButtonPict(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent), CControlEvents(this)
{
    setObjectName(name);
    setAutoDefault(false);
    setIconSize({16, 16});
    ConnectGuarded(this, &QPushButton::clicked, this, [this] { Notify(OnClick); });
}

TButtonPict::TButtonPict(QWidget* parent, const QString& name, const TImageList* images, int imageIndex)
    : TButtonPict(parent, name)
{
    SetImages(images);
    SetImageIndex(imageIndex);
    SetOptions({bpDrawImage});
}

// The size hint depends on the options, the pictures and the menu, so the layout must be told as
// well; a repaint alone would keep the old size.
void TButtonPict::LookChanged()
{
    updateGeometry();
    update();
}

void TButtonPict::SetOptions(TButtonPictOptions options)
{
    if (options == FOptions)
        return;
    // While bpUseAlterCaptions is set the list must not be empty, because UpdateCaptionByAlter
    // takes an element from it; the present text becomes the first entry.
    if (options.Contains(bpUseAlterCaptions) && FAlterCaptions.isEmpty())
        FAlterCaptions << text();
    // Set only when bpDrawCaption changes, so a size policy given from outside survives other
    // option changes.
    if (options.Contains(bpDrawCaption) != FOptions.Contains(bpDrawCaption))
        setSizePolicy(options.Contains(bpDrawCaption) ? QSizePolicy::Minimum : QSizePolicy::Fixed, QSizePolicy::Fixed);
    FOptions = options;
    // Must follow the assignment, since it reads FOptions.
    UpdateCaptionByAlter();
    LookChanged();
}

void TButtonPict::SetImages(const TImageList* images)
{
    FImages = images;
    if (images)
        setIconSize({images->Width, images->Height});
    LookChanged();
}

void TButtonPict::SetImageIndex(int index)
{
    if (std::exchange(FImageIndex, index) != index)
        LookChanged();
}

TAction* TButtonPict::GetAction() const
{
    return FAction;
}

void TButtonPict::SetAction(TAction* action)
{
    // Cut in both directions, so that the former action and this button no longer signal each
    // other.
    if (FAction) {
        disconnect(FAction, nullptr, this, nullptr);
        disconnect(this, nullptr, FAction, nullptr);
    }
    FAction = action;
    if (!action)
        return;
    // A picture list that was set before takes precedence over that of the action.
    if (!FImages)
        SetImages(action->GetActionList()->GetImages());
    BindAction(this, action);
}

QMenu* TButtonPict::GetDropDownMenu() const
{
    return FDropDownMenu;
}

void TButtonPict::SetDropDownMenu(QMenu* menu)
{
    FDropDownMenu = menu;
    LookChanged();
}

void TButtonPict::DropDown()
{
    setFocus();
    // If the focus did not stay here, for instance because a handler moved it on, the menu is not
    // opened.
    if (window()->focusWidget() != this)
        return;
    // Comes before the menu is looked at, so a handler can still fill or replace it.
    Notify(OnDropDownClick);
    if (!FDropDownMenu)
        return;
    // exec() runs an event loop in which a menu command may delete this button; the pointer is
    // then null and no member may be touched.
    const QPointer<TButtonPict> alive = this;
    FMenuOpen = true;
    update();
    // Or the click that closes the menu would open it again.
    FDropDownMenu->setAttribute(Qt::WA_NoMouseReplay);
    FDropDownMenu->exec(DropDownPosition(this, FDropDownMenu->sizeHint()));
    if (alive) {
        FMenuOpen = false;
        update();
    }
}

// Without the option the index falls back to -1 and the text stays as it is. With it, an index
// outside the list becomes 0: after a cut from three captions to two, index 2 shows the first one.
void TButtonPict::UpdateCaptionByAlter()
{
    if (!FOptions.Contains(bpUseAlterCaptions)) {
        FAlterCaptionIndex = -1;
        return;
    }
    if (FAlterCaptionIndex < 0 || FAlterCaptionIndex >= FAlterCaptions.size())
        FAlterCaptionIndex = 0;
    setText(FAlterCaptions[FAlterCaptionIndex]);
}

void TButtonPict::SetAlterCaptions(const QStringList& captions)
{
    // Checked before the assignment, so a refused call leaves the old captions in place.
    if (FOptions.Contains(bpUseAlterCaptions) && captions.isEmpty())
        RefuseEmptyCaptions();
    FAlterCaptions = captions;
    UpdateCaptionByAlter();
}

void TButtonPict::EditAlterCaptions(const std::function<void(QStringList&)>& edit)
{
    // The edit works on the list itself, so an emptied one is noticed only afterwards. The option
    // is then dropped before UpdateCaptionByAlter, which would otherwise index an empty list, and
    // the exception comes last, when the state is consistent again.
    edit(FAlterCaptions);
    const bool emptiedInUse = FOptions.Contains(bpUseAlterCaptions) && FAlterCaptions.isEmpty();
    if (emptiedInUse)
        FOptions.Exclude(bpUseAlterCaptions);
    UpdateCaptionByAlter();
    if (emptiedInUse)
        RefuseEmptyCaptions();
}

void TButtonPict::SetAlterCaptionIndex(int index)
{
    // With three captions 0 to 2 are accepted; the range is checked only while the option is set.
    if (FOptions.Contains(bpUseAlterCaptions) && (index < 0 || index >= FAlterCaptions.size()))
        throw Exception("AlterCaptionIndex value out of range");
    FAlterCaptionIndex = index;
    UpdateCaptionByAlter();
}

void TButtonPict::mousePressEvent(QMouseEvent* event)
{
    // Without bpOnlyDropdown only the arrow part opens the menu: x from 83 to 99 on a button 100
    // wide.
    const bool opensMenu = FOptions.Contains(bpOnlyDropdown) || DropDownPart().contains(event->pos());
    // The press is not passed on to QPushButton in this case, so no click comes of it.
    if (FDropDownMenu && event->button() == Qt::LeftButton && opensMenu)
        RunGuarded([this] { DropDown(); });
    else
        QPushButton::mousePressEvent(event);
}

void TButtonPict::keyPressEvent(QKeyEvent* event)
{
    // Alt is tested first, so Alt+Enter opens a menu rather than clicking. Plain Enter is handled
    // here because QPushButton ignores it on a button that is neither default nor auto-default.
    if (FDropDownMenu && IsAltDown(*event))
        RunGuarded([this] { DropDown(); });
    else if (IsEnterKey(*event) && !ShiftStateOf(*event))
        click();
    else
        QPushButton::keyPressEvent(event);
}

QRect TButtonPict::DropDownPart() const
{
    return {width() - DropDownWidth, 0, DropDownWidth, height()};
}

QIcon TButtonPict::ShownIcon() const
{
    if (!FOptions.Contains(bpDrawImage))
        return {};
    // The pressed picture shows only while the button is down and the list has it; otherwise the
    // normal one is used, and without a list or with a negative index the button's own icon.
    if (FImages && isDown() && FImages->Has(FPressedImageIndex))
        return FImages->GetIcon(FPressedImageIndex);
    return FImages && FImageIndex >= 0 ? FImages->GetIcon(FImageIndex) : icon();
}

bool TButtonPict::ShowsCaption() const
{
    return FOptions.Contains(bpDrawCaption) && !text().isEmpty();
}

QSize TButtonPict::sizeHint() const
{
    // Applies the final style and font before anything is measured.
    ensurePolished();
    const int menuWidth = FDropDownMenu ? DropDownWidth : 0;
    // A 16 by 16 picture gives 24 by 24, or 41 by 24 with a menu.
    if (!ShowsCaption())
        return iconSize() + QSize(2 * ImagePadding + menuWidth, 2 * ImagePadding);
    QSize content = fontMetrics().size(Qt::TextShowMnemonic | Qt::TextSingleLine, text());
    // A caption 60 wide with a 16 wide picture and a menu needs 60 + 20 + 17 + 4 = 101.
    content.rwidth() += (ShownIcon().isNull() ? 0 : iconSize().width() + ImageGap) + menuWidth + 2 * ContentInset;
    content.setHeight(std::max(content.height(), iconSize().height()));
    QStyleOptionButton option;
    initStyleOption(&option);
    // Picture and menu are already counted in `content`; cleared here, they are not allowed for
    // again by the style.
    option.icon = {};
    option.features = {};
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, content, this);
}

void TButtonPict::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton face;
    initStyleOption(&face);
    // With bpOnlyDropdown the whole face looks pressed while the menu is open; otherwise
    // DrawDropDownPart presses only the arrow part.
    if (FMenuOpen && FOptions.Contains(bpOnlyDropdown))
        face.state |= QStyle::State_Sunken;
    painter.drawControl(QStyle::CE_PushButtonBevel, face);

    QRect area = rect().adjusted(ContentInset, 0, -ContentInset, 0);
    if (FDropDownMenu) {
        DrawDropDownPart(painter, face);
        // At a width of 100 the content keeps x from 2 to 81.
        area.setRight(DropDownPart().left() - ContentInset);
    }
    // A handler that sets `drawn` replaces picture and caption; the bevel and the arrow part are
    // painted already.
    bool drawn = false;
    if (OnDraw)
        RunGuarded([&] { OnDraw(painter, area, drawn); });
    if (!drawn)
        DrawContent(painter, area);

    if (hasFocus() && ShowsCaption()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(FocusInset - 1, FocusInset - 1, 1 - FocusInset, 1 - FocusInset);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// `face` is a copy, so its state and rectangle can be changed without touching the caller's.
void TButtonPict::DrawDropDownPart(QPainter& painter, QStyleOptionButton face) const
{
    const QRect part = DropDownPart();
    if (!FOptions.Contains(bpOnlyDropdown)) {
        if (FMenuOpen)
            face.state |= QStyle::State_Sunken;
        painter.save();
        // The bevel is drawn at full size and clipped, so its edges line up with the main face
        // even when only this part is sunken.
        painter.setClipRect(part);
        style()->drawControl(QStyle::CE_PushButtonBevel, &face, &painter, this);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(part.left(), 3, part.left(), height() - 4);
        painter.restore();
    }
    face.rect = QRect(part.center() - QPoint(4, 4), QSize(10, 10));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &face, &painter, this);
}

void TButtonPict::DrawContent(QPainter& painter, const QRect& area) const
{
    const QIcon image = ShownIcon();
    const int imageWidth = image.isNull() ? 0 : iconSize().width() + (ShowsCaption() ? ImageGap : 0);
    const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QSize caption = ShowsCaption()
                              ? fontMetrics().boundingRect(area.adjusted(imageWidth, 0, 0, 0), flags, text()).size()
                              : QSize(0, 0);
    // Picture, gap and caption are centred as one block: in an area from x 2, 96 wide, with 20 for
    // the picture and 60 for the caption, it starts at 10 and the caption at 30.
    const int left = area.left() + (area.width() - caption.width() - imageWidth) / 2;
    image.paint(&painter, QRect(QPoint(left, (height() - iconSize().height()) / 2), iconSize()), Qt::AlignCenter,
                isEnabled() ? QIcon::Normal : QIcon::Disabled);
    if (!ShowsCaption())
        return;
    const QRect place(QPoint(left + imageWidth, (height() - caption.height()) / 2), caption);
    if (isEnabled())
        return style()->drawItemText(&painter, place, flags | Qt::TextDontClip, palette(), true, text(),
                                     QPalette::ButtonText);
    // Embossed: a light copy one pixel down and right, the shadow colour on top.
    painter.save();
    for (const auto& [shift, colour] :
         {std::pair(QPoint(1, 1), ToQColor(clBtnHighlight)), {QPoint(), ToQColor(clBtnShadow)}}) {
        painter.setPen(colour);
        painter.drawText(place.translated(shift), flags | Qt::TextDontClip, text());
    }
    painter.restore();
}
