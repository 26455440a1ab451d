/*
 * Maps numbers to icons that are looked up by name in the desktop's icon theme. The first lookup
 * prepares the search paths and the Breeze fallback for the whole program.
 */
#include "platform/ui/ImageList.h"

#include <QStandardPaths>

namespace {

void PrepareIconTheme()
{
    // Without a desktop, Qt knows neither a theme nor where themes are kept.
    QStringList paths = QIcon::themeSearchPaths() + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                                              "icons", QStandardPaths::LocateDirectory);
    paths.removeDuplicates();
    QIcon::setThemeSearchPaths(paths);
    QIcon::setFallbackThemeName("breeze");
    // Hicolor is only the common base that icon themes fall back to, so it counts as having no
    // theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName("breeze");
}

} // namespace

QIcon ThemeIcon(const QString& name)
{
    // A local static is initialised once, so later lookups skip the preparation.
    [[maybe_unused]] static const bool prepared = (PrepareIconTheme(), true);
    return QIcon::fromTheme(name);
}

TImageList::TImageList(std::initializer_list<std::pair<int, const char*>> themeIcons)
{
    for (const auto& [index, name] : themeIcons)
        SetIcon(index, ThemeIcon(name));
}

QIcon TImageList::GetIcon(int index) const
{
    const auto found = FIcons.find(index);
    return found == FIcons.end() ? QIcon() : found->second;
}

void TImageList::Draw(QPainter& painter, int x, int y, int index, bool enabled) const
{
    GetIcon(index).paint(&painter, x, y, Width, Height, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
}
