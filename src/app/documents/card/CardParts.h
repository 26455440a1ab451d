#pragma once

#include <QList>
#include <QString>
#include <functional>

struct CDBDocument;
class QAction;
class QLabel;
class QWidget;
class TButtonPict;
class TDateExt;
class TDBGridExt;
class TEditExt;
class TMemoryDataSet;

/// Small controls and texts that several pages of the document card share.

TEditExt* MakeReadOnlyEdit(QWidget* parent, const QString& name);
/// It may be empty, and then reads as `DB_NULL_DATE`.
TDateExt* MakeDatePicker(QWidget* parent, const QString& name);
/// The small button that opens the card of what the field beside it names.
TButtonPict* MakeViewButton(QWidget* parent, const QString& name, const QString& hint, std::function<void()> onClick);
/// A grey line, hidden at first, for a term of the contract that its agreements have replaced.
QLabel* MakeOriginalLabel(QWidget* parent, const QString& name);
void ShowOriginal(QLabel* label, bool differs, const QString& text);

/// A read-only grid over the rows.
TDBGridExt* MakeListGrid(QWidget* parent, const QString& name, TMemoryDataSet& rows);
void SetPopupMenu(QWidget* control, const QString& name, const QList<QAction*>& actions);

/// "Львівська філія (Рахунок: ...,МФО: ...)"
QString ExecutorText(const CDBDocument& document);
