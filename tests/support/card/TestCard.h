#pragma once

#include "app/documents/card/MorvekInfoDocumentFrm.h"
#include "support/forms/Dialogs.h"

/// Working the document card as an operator would; the program around it comes from `CRunningProgram`.
///
///     program.Dialogs.ExpectChoice("Землеустрій");
///     RunCard(program.Dialogs, DB_NULL_INT, DEM_New, [&](auto& card) {
///         FillContract(card, program.Dialogs);
///         SaveNewContract(card, program.Dialogs);
///     });

using TCardAnswer = std::function<void(TInfoDocumentForm& card)>;

struct CCardRun {
    DocumentCardResult Result = dcrCancelled;
    int SavedDocumentId = DB_NULL_INT;
    QString AfterActions;
};

/// Opens a card as the main window does; `answer` has to close it.
CCardRun RunCard(CDialogs& dialogs, int dc_id, DocumentEditMode mode, const TCardAnswer& answer,
                 int eDocKind = DB_NULL_INT);

/// Types over the text of the edit, date field or memo of that name; an empty text clears it.
void Enter(QWidget& root, const QString& name, const QString& text);
/// What the edit, combo box, memo, label or button of that name shows.
QString TextOf(const QWidget& root, const QString& name);
/// Whether the control would be seen with its pages in front.
bool IsOffered(const QWidget& root, const QString& name);
/// Clicks the tab of the page of that name.
void TurnTo(QWidget& root, const QString& page);

/// Enters all that a legal person needs into the party frame in front.
void FillCompany(QWidget& card, const QString& name);
/// Completes a new contract or project of the operator "admin": 30 days, 1000 грн, the first account, the director as
/// the signer, and the customer "ТОВ Ромашка".
void FillContract(QWidget& card, CDialogs& dialogs);
/// Presses the button, confirms and takes note of the number.
void SaveNewContract(QWidget& card, CDialogs& dialogs, const QString& button = "BtnOk");
/// Clicks "Відмова" in a card whose data were changed, and answers the question with Yes.
void CancelChanges(QWidget& card, CDialogs& dialogs);
/// Adds an e-document with today's date on the e-documents page; `file` may be empty.
void AddEDocument(QWidget& card, CDialogs& dialogs, const QString& kind, const QString& number, const QString& file);
