#pragma once

#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

class QListWidget;
class QTimer;
class QWidget;

/// Lets the user drag the selected item of a list to another place. A line marks the gap that it will go into, and
/// the list scrolls while the pointer rests at its top or bottom. The list owns this object; the host moves the item.
class CListBoxDrag : public QObject {
public:
    explicit CListBoxDrag(QListWidget* list);

    /// Only a drag that starts on the selected item is one. Points are in the viewport's coordinates.
    bool ListBoxDragStart(QPoint point);
    /// Whether the item can be dropped there.
    bool ListBoxDragOver(QPoint point);
    /// The index that the item will have or, without `finalPosition`, that of the item before which it goes.
    std::optional<int> ListBoxDragEnd(bool finalPosition);
    /// Where the line is drawn; -1 while there is none.
    int GetLinePosition() const { return FLinePosition; }

    /// `to` is the index that the item is to have.
    std::function<void(int from, int to)> OnDrop;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool MouseMoved(QPoint point);
    bool Drop();
    void ListBoxDragTimer();
    int ScrollDirection(QPoint point) const;
    int ItemUnder(QPoint point) const;
    QRect ItemRect(int index) const;
    void DrawListBoxDropLine(int y);

    QListWidget* FList;
    QWidget* FLine;
    QTimer* FScrollTimer;
    std::optional<QPoint> FPressPoint;
    QPoint FPointer;
    bool FDragging = false;
    int FLinePosition = -1;
    int FDropIndex = -1;
};
