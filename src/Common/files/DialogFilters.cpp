#include "Common/files/DialogFilters.h"

#include "Common/text/SplitString.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"

#include <QFileDialog>

namespace {

bool IsWildcard(const QString& extension)
{
    return extension == u"*" || extension == u"?";
}

int FindEntry(const QString& filter, const std::function<bool(const QString&)>& extensionFits)
{
    for (int entry = 0; entry < GetFilterPairCount(filter); ++entry) {
        const QString masks = GetFilterMasks(filter, entry);
        for (int mask = 0; mask < GetFilterMaskCount(masks); ++mask) {
            if (extensionFits(GetFilterMaskExt(masks, mask)))
                return entry;
        }
    }
    return -1;
}

/// The filter's entries as Qt wants them: "Description (*.a *.b)".
QStringList NameFilters(const QString& filter)
{
    QStringList entries;
    for (int entry = 0; entry < GetFilterPairCount(filter); ++entry) {
        const QString written = GetFilterMasks(filter, entry);
        QString description = filter.section('|', 2 * entry, 2 * entry).remove('(' + written + ')').trimmed();
        QString masks;
        // Masks match without regard to case, but "*.*" would leave out names without an extension.
        for (const QString& mask : written.split(';'))
            masks += (mask == "*.*" ? "*" : mask) + ' ';
        entries << description + " (" + masks.trimmed() + ')';
    }
    return entries;
}

} // namespace

int GetFilterPairCount(const QString& filter)
{
    return int(filter.count(u'|') / 2 + 1);
}

QString GetFilterMasks(const QString& filter, int entry)
{
    return entry < 0 || entry >= GetFilterPairCount(filter) ? QString() : str_GetPart(filter, 2 * entry + 1, u'|');
}

int GetFilterMaskCount(const QString& masks)
{
    return int(masks.count(u';') + 1);
}

QString GetFilterMaskExt(const QString& masks, int mask)
{
    return str_GetPart(masks, mask, u';').section(u'.', -1);
}

int GetFilterIndexByFileExt(const QString& filter, const QString& fileName)
{
    const QString wanted = ExtractFileExt(fileName).mid(1);
    return FindEntry(filter, [&](const QString& extension) { return SameText(extension, wanted); });
}

int GetAnyFileFilterIndex(const QString& filter)
{
    return FindEntry(filter, IsWildcard);
}

QString GetDefaultExtOfFilter(const QString& filter, int filterIndex)
{
    const QString extension = GetFilterMaskExt(GetFilterMasks(filter, std::max(filterIndex, 1) - 1), 0);
    return IsWildcard(extension) ? QString() : extension;
}

void ApplyDialogFilter(QFileDialog& dialog, const QString& filter, int entry)
{
    const QStringList entries = NameFilters(filter);
    const auto updateExtension = [&dialog, filter] {
        dialog.setDefaultSuffix(GetDefaultExtOfFilter(filter, ChosenFilterIndex(dialog)));
    };
    dialog.setNameFilters(entries);
    dialog.selectNameFilter(entries[entry]);
    updateExtension();
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, updateExtension);
}

int ChosenFilterIndex(const QFileDialog& dialog)
{
    return static_cast<int>(dialog.nameFilters().indexOf(dialog.selectedNameFilter())) + 1;
}
