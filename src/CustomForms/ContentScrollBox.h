#pragma once

#include <QScrollArea>

/// A borderless box around a form's content that asks for the content's whole size, and gives way to a small
/// screen: given less room than its content needs, it takes that room and the content scrolls.
/// The content keeps its place in the form's tab order, and a field reached by Tab is scrolled into view.
class TContentScrollBox : public QScrollArea {
    Q_OBJECT

public:
    TContentScrollBox(QWidget* parent, QWidget* content);

    /// The most that the box may take; an invalid size lets it take its content's size.
    void SetRoom(QSize room);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool viewportEvent(QEvent* event) override;

private:
    QSize FRoom;
    std::pair<QSize, QSize> FHints;
};
