#pragma once

#include <QObject>
#include <QRect>

class QWidget;

/// A hint that is about to be shown.
struct CHintRequest {
    QWidget* HintControl = nullptr;
    QPoint CursorPos{}; ///< in the control's coordinates; for a list or memo, in its viewport's
    QRect CursorRect{}; ///< likewise: the hint stays while the mouse is inside; empty for the whole control
    QPoint HintPos{};   ///< on the screen
};

/// While it lives, it decides on every hint of the application. It suppresses those of tab sheets and the hint "-",
/// and gives plain lists, edits and memos without a hint the text that does not fit into them. There is one at a time.
class CAppHandlerShowHint : public QObject {
public:
    CAppHandlerShowHint();
    ~CAppHandlerShowHint() override;

    /// `hint` comes in as the hint of the control, or else of the nearest control around it.
    virtual void DoShowHint(QString& hint, bool& canShow, CHintRequest& info);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

extern CAppHandlerShowHint* AppHandlerShowHint;
