#pragma once

#include <QIcon>
#include <map>

/// An icon of the desktop's theme, or of Breeze where the desktop has none of that name.
QIcon ThemeIcon(const QString& name);

/// Small pictures that buttons, actions and tabs name by number. The numbers need not be consecutive.
class TImageList {
public:
    TImageList() = default;
    /// Each number with the name of its theme icon.
    TImageList(std::initializer_list<std::pair<int, const char*>> themeIcons);

    void SetIcon(int index, const QIcon& icon) { FIcons[index] = icon; }
    /// A null icon for a number that has none.
    QIcon GetIcon(int index) const;
    bool Has(int index) const { return FIcons.contains(index); }
    /// One more than the highest number.
    int GetCount() const { return FIcons.empty() ? 0 : FIcons.rbegin()->first + 1; }

    void Draw(QPainter& painter, int x, int y, int index, bool enabled = true) const;

    int Width = 16, Height = 16;

private:
    std::map<int, QIcon> FIcons;
};
