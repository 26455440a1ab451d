#pragma once

#include "Common/files/DialogFilters.h"

/// The parts of a dialog's filter, under the names that the file-name edit uses for them.
inline constexpr auto& GetFileMasksCountInFilter = GetFilterPairCount;
inline constexpr auto& ExtractFileMaskFromFilter = GetFilterMasks;
inline constexpr auto& GetFileExtCountInFileMask = GetFilterMaskCount;
inline constexpr auto& ExtractFileExtFromFileMask = GetFilterMaskExt;

/// Tidies a name as a user may type or paste it: without leading blanks and quotes, with one "/" for each run of
/// separators. With `appendMask`, what can only be a folder gets the mask, or "*".
QString FileNameValidate(const QString& name, bool appendMask, const QString& mask = {});
QString FileNameAssemble(const QString& folder, const QString& name);
