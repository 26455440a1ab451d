#pragma once

#include "platform/runtime/Set.h"
#include "platform/ui/ControlEvents.h"

#include <QPointer>
#include <QPushButton>

class TAction;
class TImageList;

enum TButtonPictOption {
    bpDrawCaption,
    bpDrawImage,
    bpUseAlterCaptions, ///< the caption is one of `AlterCaptions`
    bpOnlyDropdown,     ///< the whole button opens the menu
};
using TButtonPictOptions = TSet<TButtonPictOption>;

/// The kit's push button: a picture and a caption, and optionally a part at the right that opens a menu. Enter clicks
/// it while it has the focus; it is a dialog's default button only after `setDefault(true)`.
class TButtonPict : public QPushButton, public CControlEvents {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)

public:
    explicit TButtonPict(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
    /// A small square button that shows only a picture.
    TButtonPict(QWidget* parent, const QString& name, const TImageList* images, int imageIndex);

    QString GetCaption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    TButtonPictOptions GetOptions() const { return FOptions; }
    void SetOptions(TButtonPictOptions options);

    const TImageList* GetImages() const { return FImages; }
    void SetImages(const TImageList* images);
    int GetImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    /// Shown while the button is held down; -1 keeps the usual picture.
    void SetPressedImageIndex(int index) { FPressedImageIndex = index; }

    /// The button follows the action's caption, hint and state, takes its picture unless it has one, and executes it.
    TAction* GetAction() const;
    void SetAction(TAction* action);

    /// The menu stays its creator's.
    QMenu* GetDropDownMenu() const;
    void SetDropDownMenu(QMenu* menu);
    void DropDown();

    QStringList GetAlterCaptions() const { return FAlterCaptions; }
    /// With `bpUseAlterCaptions`, an empty list and an index outside the list raise.
    void SetAlterCaptions(const QStringList& captions);
    int GetAlterCaptionIndex() const { return FAlterCaptionIndex; }
    void SetAlterCaptionIndex(int index);
    /// Changes the list in place. Emptying it while it is in use switches `bpUseAlterCaptions` off and raises.
    void EditAlterCaptions(const std::function<void(QStringList&)>& edit);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    TNotifyEvent OnClick;
    /// Before the menu opens.
    TNotifyEvent OnDropDownClick;
    /// Draws the face's content; setting `drawn` leaves picture and caption out.
    std::function<void(QPainter& painter, const QRect& area, bool& drawn)> OnDraw;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateCaptionByAlter();
    void LookChanged();
    QRect DropDownPart() const;
    QIcon ShownIcon() const;
    bool ShowsCaption() const;
    void DrawDropDownPart(QPainter& painter, QStyleOptionButton face) const;
    void DrawContent(QPainter& painter, const QRect& area) const;

    TButtonPictOptions FOptions{bpDrawCaption, bpDrawImage};
    const TImageList* FImages = nullptr;
    int FImageIndex = -1;
    int FPressedImageIndex = -1;
    QPointer<TAction> FAction;
    QPointer<QMenu> FDropDownMenu;
    QStringList FAlterCaptions;
    int FAlterCaptionIndex = -1;
    bool FMenuOpen = false;
};
