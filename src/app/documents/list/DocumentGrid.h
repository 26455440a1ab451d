#pragma once

#include <QStringList>

class TDataSet;
class TDBGridExt;
class TField;
class TGridCanvas;

/// How the contract list looks.

/// Replaces the grid's columns with the built-in ones.
void ResetDocumentColumns(TDBGridExt* grid);
/// Applies an administrator's layout text, adding the columns that the grid lacks; returns the fields of those.
QStringList AddLayoutColumns(TDBGridExt* grid, const QString& layoutText);
void RemoveColumns(TDBGridExt* grid, const QStringList& fieldNames);

/// The name of a state, and "ПРОЕКТ" for a project without a number.
void FieldGetText(TField* field, QString& text, bool displayText);

/// Gives the canvas the colours and style of `g_DocListColors` for the row that the data set reads.
void ApplyRowColors(const TDataSet& row, bool highlighted, TGridCanvas& canvas);
