#pragma once

#include <QString>

class QFileDialog;

/// A file dialog's filter is descriptions and mask lists in turn: "Texts|*.txt;*.log|All files|*.*".
/// Entries and masks count from 0; what is missing gives -1 or the empty text.

int GetFilterPairCount(const QString& filter);
QString GetFilterMasks(const QString& filter, int entry);
int GetFilterMaskCount(const QString& masks);
QString GetFilterMaskExt(const QString& masks, int mask);
int GetFilterIndexByFileExt(const QString& filter, const QString& fileName);
int GetAnyFileFilterIndex(const QString& filter);
/// The extension of an entry's first mask unless it is a wildcard. `filterIndex` counts from 1, as a dialog's does.
QString GetDefaultExtOfFilter(const QString& filter, int filterIndex);

/// Gives the dialog the filter with that entry chosen; its default extension then follows the chosen entry.
void ApplyDialogFilter(QFileDialog& dialog, const QString& filter, int entry);
/// Counts from 1.
int ChosenFilterIndex(const QFileDialog& dialog);
