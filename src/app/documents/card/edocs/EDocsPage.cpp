/*
 * Ties the grid of e-documents to the entries of `FList`. A row finds its entry through `ed_id`,
 * so sorting and filtering the grid do not disturb the entries' positions. Adding, editing and
 * cancelling meet in Store, which updates the entry, then its row, then the picture and parameters
 * on show; a removal marks the id and deletes the row. `AfterScroll` is switched off while rows
 * are rewritten, and the methods that answer a user's change call PageShown afterwards to bring
 * the view up to date.
 */
#include "app/documents/card/edocs/EDocsPage.h"

#include "Common/MemoryDataSet.h"
#include "Common/MsgBoxExt.h"
#include "Common/VariantRoutines.h"
#include "Common/controls/ControlUtils.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Caches.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/card/DocumentScript.h"
#include "app/documents/card/edocs/EDocPreview.h"
#include "app/documents/card/edocs/MorvekInfoEDocumentFrm.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/Writing.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/StringList.h"
#include "platform/ui/Action.h"
#include "platform/ui/DesktopOpening.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ServerWaitDeferral.h"

#include <QLabel>
#include <QTimer>

namespace {

/// The values of `ed_src_kind`.
constexpr int OwnRow = 1;
constexpr int AgreementRow = 2;

} // namespace

void TEDocsPage::Fill()
{
    FList.Load(FCard.dbDocument, true);
    // Opening, appending and returning to the first row all move the cursor, so the handler stays
    // off until the end of the method.
    const CScopedValue quiet(EDocsDataSet->AfterScroll, nullptr);
    EDocsDataSet->Open();
    AppendRows(0, {});
    EDocsDataSet->First();
    UpdateEDocSummary();

    const bool viewing = FCard.EditMode == DEM_View;
    // A viewed card without own entries still shows the page if it has agreements, because the
    // check box can bring in theirs.
    SetTabVisible(!viewing || FList.GetCount() > 0 || !FCard.dbAdditions.empty());
    EDocsShowAdditions->setVisible(viewing && !FCard.dbAdditions.empty());
    EDocImageTabSheet->SetTabVisible(!FCard.DisableImages);
    EDocViewPageControl->SetActivePage(FCard.DisableImages ? EDocTextTabSheet : EDocImageTabSheet);
}

/// `origin` names the agreement that the entries come from.
void TEDocsPage::AppendRows(int firstIndex, const QString& origin)
{
    for (int index = firstIndex; index < FList.GetCount(); ++index) {
        EDocsDataSet->Append();
        PostRow(index, origin);
    }
}

// Expects the data set in append or edit state, and ends that state with Post.
void TEDocsPage::PostRow(int index, const QString& origin)
{
    const CDBEDocument& document = FCard.dbEDocuments[index];
    const auto set = [this](const char* field, const Variant& value) {
        EDocsDataSet->FieldByName(field)->SetValue(value);
    };
    set("ed_id", document.ed_id);
    set("ed_kind", document.ed_kind);
    set("ed_kindname", FindEDocumentKind(EDocumentKinds, document.ed_kind).ek_name);
    set("ed_number", document.ed_number);
    set("ed_date", IS_DB_NULL(document.ed_date) ? Null() : Variant(document.ed_date));
    set("ed_src_kind", FCard.EDocOwn[index] ? OwnRow : AgreementRow);
    set("ed_src_kind_code", origin);
    EDocsDataSet->Post();
    // After the row is in place, so that a failing script cannot leave an entry without one.
    EDocsDataSet->SetRawDataByFieldName("ed_data_ext", EDocsDataSet->GetRawRecNo(), FList.EvalEDocGridExtData(index));
}

int TEDocsPage::GetCurrentIndex() const
{
    // An empty grid gives -1, the same value that FindEDocIndex returns for an unknown id.
    return EDocsDataSet->IsEmpty() ? -1 : FList.FindEDocIndex(EDocsDataSet->FieldByName("ed_id")->GetAsInteger());
}

void TEDocsPage::UpdateEDocSummary()
{
    EDocsLabel->setText(FList.GetCountsText(EDocsShowAdditions->GetChecked()));
    OnSummary(FList.GetKindsText());
}

void TEDocsPage::PageShown()
{
    ShowCurrentEDocImage();
    Notify(OnListChange);
    ShowCurrentEDocParams();
}

void TEDocsPage::StartAdding()
{
    FocusControlSafe(EDocsDBGrid);
    // The card has to be on the screen first, or the window manager may put it above its own dialog.
    QTimer::singleShot(std::chrono::milliseconds(100), this, [this] {
        RunWhenNotWaitingForServer(this, [this] {
            RunGuarded([this] {
                // The card may have been closed or another page chosen during the delay.
                if (!isVisible())
                    return;
                ShowCurrentEDoc();
                ActAddEDoc->Execute();
            });
        });
    });
}

void TEDocsPage::ShowCurrentEDoc()
{
    ShowCurrentEDocImage();
    ShowCurrentEDocParams();
}

void TEDocsPage::ShowCurrentEDocImage()
{
    // Read by reference when the scope is left. If GetLocalCopy throws, it is still empty and the
    // preview shows its message for a missing picture.
    QString file;
    // Also after a failed load, which must not leave another row's picture in sight.
    const CScopeExit show([&] {
        if (!FCard.DisableImages)
            EDocsPreviewPanel->ShowEDocPreview(file);
    });
    // Fetched even when `DisableImages` keeps the preview empty, because ActViewEDocExecute opens
    // this same copy.
    file = FList.GetLocalCopy(GetCurrentIndex());
}

void TEDocsPage::ShowCurrentEDocParams()
{
    const int index = GetCurrentIndex();
    // Cleared before the index is tested, so that a grid without a current row leaves no old
    // parameters in sight.
    FrameEDocTextParams->Clear();
    if (index < 0)
        return;
    const TStringList values = TStringList::FromText(FCard.EDocExtParams[index]);
    FList.WithScriptIndex(index,
                          [&] { FrameEDocTextParams->RebuildAndRead(FList.GetParamsDescription(index), &values); });
    FrameEDocTextParams->FrameResize();
}

void TEDocsPage::RefreshEDocParams()
{
    // The entries go first: the grid's extra column is evaluated next and could otherwise be
    // worked out from outdated parameters.
    FList.RefreshParams();
    const CScopedValue quiet(EDocsDataSet->AfterScroll, nullptr);
    for (int record = 1; record <= EDocsDataSet->GetRawRecordCount(); ++record) {
        const int ed_id = VariantToIntDef(EDocsDataSet->GetRawDataByFieldName("ed_id", record), DB_NULL_INT);
        const QString data = FList.EvalEDocGridExtData(FList.FindEDocIndex(ed_id));
        if (data != VariantToStr(EDocsDataSet->GetRawDataByFieldName("ed_data_ext", record)))
            EDocsDataSet->SetRawDataByFieldName("ed_data_ext", record, data);
    }
}

void TEDocsPage::ReleaseEDocFiles()
{
    // The viewer has to let go of its file before the copies are deleted, as Windows does not
    // delete a file that is held open.
    EDocsPreviewPanel->ShowEDocPreview({});
    FList.DeleteLocalCopies();
}

void TEDocsPage::RunDialog(bool adding)
{
    const int index = adding ? -1 : GetCurrentIndex();
    // The exchange uses up the card's request, so `AddEDocKind` is preset in one dialog only and
    // later ones start without a kind.
    const int kind = std::exchange(FCard.AddEDocOnShow, false) ? FCard.AddEDocKind : DB_NULL_INT;
    FScript.PrepareDocumentScript();
    TInfoEDocumentForm dialog(window(), FCard, FScript);
    dialog.SetPlacementSaving(true);
    bool confirmed = false;
    {
        // Both flags hold for the whole run of the dialog and are restored before the script is
        // prepared again and the result stored.
        const CScopedValue locked(FScript.ScriptWriteBackLocked, true);
        const CScopedValue frozen(FScript.ScriptFrozen, true);
        confirmed =
            adding ? dialog.SetupNew(kind) : dialog.SetupEdit(FCard.dbEDocuments[index].ed_id, FCard.EDocFiles[index]);
    }
    // The dialog left its own e-document in the processor.
    FScript.PrepareDocumentScript();
    if (confirmed)
        Store(index, dialog.EDocResult, dialog.EDocResultParams, dialog.EDocResultFile);
}

void TEDocsPage::ActCancelEDocExecute()
{
    const int index = GetCurrentIndex();
    CDBEDocument document = FCard.dbEDocuments[index];
    document.ed_canceled = true;
    // Passing the same source makes Put leave the picture and its copy alone, so the flag is the
    // only value that changes.
    Store(index, document, FCard.EDocExtParams[index], FCard.EDocFiles[index]);
}

/// Into the current row, or for the index -1 into a new one.
void TEDocsPage::Store(int index, const CDBEDocument& document, const QString& params, const QString& source)
{
    // The list goes first, so that a file that cannot be copied leaves both the entry and its row
    // as they were.
    const int stored = FList.Put(index, document, params, source);
    if (stored < 0) {
        MsgBoxExt("Не вдалося скопіювати файл " + source);
        return;
    }
    UpdateEDocSummary();
    {
        const CScopedValue quiet(EDocsDataSet->AfterScroll, nullptr);
        // `index` still tells new from existing, while `stored` is the position: with four
        // entries, -1 appends a row for position 4, and 2 edits the current row, which must be
        // that entry's.
        index < 0 ? EDocsDataSet->Append() : EDocsDataSet->Edit();
        PostRow(stored, {});
    }
    PageShown();
}

void TEDocsPage::ActDelEDocExecute()
{
    if (!ConfirmWriting("Ви напевне бажаєте видалити цей документ?"))
        return;
    // The id is read from the current row, so it has to be marked before Delete takes that row
    // away.
    FCard.DeletedEDocIds.insert(FCard.dbEDocuments[GetCurrentIndex()].ed_id);
    UpdateEDocSummary();
    {
        const CScopedValue quiet(EDocsDataSet->AfterScroll, nullptr);
        EDocsDataSet->Delete();
    }
    PageShown();
}

void TEDocsPage::ActViewEDocExecute()
{
    // Relies on ShowCurrentEDocImage having fetched the copy; for an entry without a picture the
    // name is empty.
    OpenWithDesktopOrSay(
        FCard.EDocTempFiles[GetCurrentIndex()],
        "Не вдалося переглянути файл.\nМожливо в вас не встановлено жодної програми для перегляду файлів PDF");
}

void TEDocsPage::EDocsShowAdditionsClick()
{
    const bool shown = EDocsShowAdditions->GetChecked();
    {
        const CScopedValue quiet(EDocsDataSet->AfterScroll, nullptr);
        EDocsDataSet->SetFilter("ed_src_kind<>" + QString::number(AgreementRow));
        // The filter `ed_src_kind<>2` leaves the own rows and applies while the box is clear. It
        // is lifted before the agreements' rows are appended.
        EDocsDataSet->SetFiltered(!shown);
        // `shown` is tested first, so clearing the box does not use up the flag. The agreements
        // are loaded once, and later clicks only switch the filter and the column.
        if (shown && !std::exchange(AdditionsEDocsShown, true)) {
            for (const CDBDocument& agreement : FCard.dbAdditions) {
                // Marks where this agreement's entries begin: with three entries present and two
                // loaded, rows are added for positions 3 and 4 only, under this agreement's name.
                const int firstIndex = FList.GetCount();
                FList.Load(agreement, false);
                AppendRows(firstIndex, "Угода" + DateAndNumberText(agreement));
            }
            EDocsDataSet->First();
        }
    }
    EDocsDBGrid->ColumnByFieldName("ed_src_kind_code")->SetVisible(shown);
    UpdateEDocSummary();
    PageShown();
}

void TEDocsPage::EDocsDBGridPreDrawColumnCell()
{
    const int index = GetCurrentIndex();
    // Set for either outcome, so that a cell drawn after a cancelled entry does not inherit the
    // strike-out.
    EDocsDBGrid->GetCanvas()->Font.setStrikeOut(index >= 0 && FCard.dbEDocuments[index].ed_canceled);
}

void TEDocsPage::EDocsDBGridChangeOrderField()
{
    // Sorting may move the cursor, which should not reload the picture and parameters of an entry.
    const CScopedValue quiet(EDocsDataSet->AfterScroll, nullptr);
    EDocsDataSet->SetOrderBy(EDocsDBGrid->GetOrderString(false));
    EDocsDataSet->SetOrdered(true);
}
