/*
 * Keeps the e-documents in parallel lists of the card, where one position means the same entry in
 * each of them. Load and Put append to these lists, while a removal is just an id in
 * `DeletedEDocIds`, so code that counts or evaluates entries has to test IsRemoved itself. Put
 * also records the id in `ChangedEDocIds`. Pictures are handled as temporary copies, which last
 * until they are replaced or DeleteLocalCopies is called. Scripts are pointed at an entry by a
 * variable that is set for the length of one call.
 */
#include "app/documents/card/edocs/EDocList.h"

#include "Common/VariantRoutines.h"
#include "Common/files/TempFileNames.h"
#include "Frames/params/FramDataSetParams.h"
#include "app/data/Caches.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/card/DocumentScript.h"
#include "app/documents/card/PanelValues.h"
#include "app/documents/model/CurrentValues.h"
#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/values/ScriptExpression.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/ScopeExit.h"

#include <QFile>

namespace {

QString NewTempPdfFileName()
{
    return GetUniqueTempFileName(".pdf");
}

/// Empty when the file cannot be copied.
QString CopyToTempFile(const QString& source)
{
    const QString copy = NewTempPdfFileName();
    if (!FileExists(source) || !QFile::copy(source, copy))
        return {};
    // QFile::copy takes over the permissions of the source, so the copy of a read-only file would
    // be read-only as well, and Windows would refuse to delete it.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

void DeleteCopy(QString& copy)
{
    if (!copy.isEmpty())
        DeleteFile(std::exchange(copy, {}));
}

} // namespace

void CEDocList::Load(const CDBDocument& owner, bool own)
{
    if (IS_DB_NULL(owner.dc_id))
        return;
    for (CDBEDocument& document : DBLoadEDocuments(owner.dc_id)) {
        // The flag is set on the loaded record only. The id does not enter `ChangedEDocIds`, so
        // this does not count as an edit.
        if (!own && !IsAgreementInForce(owner))
            document.ed_canceled = true;
        Append(document, DBLoadExtParams(document.ed_id, true),
               DBEDocumentHasImage(document.ed_id) ? StoredImageMarker : QString(), own);
    }
}

void CEDocList::Append(const CDBEDocument& document, const QString& params, const QString& source, bool own)
{
    FCard.dbEDocuments.push_back(document);
    FCard.EDocExtParams.push_back(params);
    FCard.EDocFiles.push_back(source);
    FCard.EDocTempFiles.emplace_back();
    FCard.EDocOwn.push_back(own);
}

int CEDocList::GetCount() const
{
    return static_cast<int>(FCard.dbEDocuments.size());
}

int CEDocList::FindEDocIndex(int ed_id) const
{
    const auto found = std::ranges::find(FCard.dbEDocuments, ed_id, &CDBEDocument::ed_id);
    return found == FCard.dbEDocuments.end() ? -1 : static_cast<int>(found - FCard.dbEDocuments.begin());
}

bool CEDocList::IsRemoved(int index) const
{
    return FCard.DeletedEDocIds.contains(FCard.dbEDocuments[index].ed_id);
}

int CEDocList::Put(int index, CDBEDocument document, const QString& params, const QString& source)
{
    // A new entry is compared with an empty source, so adding one without a picture copies
    // nothing. The copy is made before the card is touched, which is what allows a failure to
    // return early.
    const bool newSource = source != (index < 0 ? QString() : FCard.EDocFiles[index]);
    const bool newFile = newSource && !source.isEmpty();
    const QString copy = newFile ? CopyToTempFile(source) : QString();
    if (newFile && copy.isEmpty())
        return -1;
    if (index < 0) {
        index = GetCount();
        // Counts down from the last entry's id: an empty list gives -1, a last id of 57 gives
        // min(0, 57) - 1 = -1, and a last id of -1 gives -2. Only the last entry is looked at, so
        // the new ids stay distinct as long as Load appends no stored entries after them.
        document.ed_id = (index == 0 ? 0 : std::min(0, FCard.dbEDocuments.back().ed_id)) - 1;
        Append({}, {}, {}, true);
    }
    document.ed_dc_id = FCard.dbDocument.dc_id;
    FCard.dbEDocuments[index] = document;
    FCard.EDocExtParams[index] = params;
    FCard.ChangedEDocIds.insert(document.ed_id);
    // With an unchanged source the existing copy stays in use. An emptied source deletes the copy
    // and leaves the entry without a picture.
    if (newSource) {
        DeleteCopy(FCard.EDocTempFiles[index]);
        FCard.EDocTempFiles[index] = copy;
        FCard.EDocFiles[index] = source;
    }
    return index;
}

QString CEDocList::GetLocalCopy(int index)
{
    if (index < 0)
        return {};
    // The name is remembered only when the file has arrived, so a fetch that brought nothing is
    // tried again on the next call.
    if (FCard.EDocTempFiles[index].isEmpty() && FCard.EDocFiles[index] == StoredImageMarker) {
        const QString copy = NewTempPdfFileName();
        DBLoadEDocumentToFile(FCard.dbEDocuments[index].ed_id, copy);
        // Another workstation may have removed it.
        if (FileExists(copy))
            FCard.EDocTempFiles[index] = copy;
    }
    return FCard.EDocTempFiles[index];
}

void CEDocList::DeleteLocalCopies()
{
    for (QString& copy : FCard.EDocTempFiles)
        DeleteCopy(copy);
}

QString CEDocList::GetParamsDescription(int index) const
{
    // The work kind belongs to the card's own document, so an agreement's entry is described by
    // its own kind alone.
    return GetEDocKindTextParams(FCard.dbEDocuments[index].ed_kind,
                                 FCard.EDocOwn[index] ? FCard.dbDocument.dc_wk_id : DB_NULL_INT);
}

int CEDocList::GetEDocScriptIndex(int index) const
{
    if (index < 0 || IsRemoved(index))
        return -1;
    // With entries 0 to 3 and entry 1 removed, entry 3 gets position 2, because only 0 and 2 are
    // counted before it.
    int position = 0;
    for (int before = 0; before < index; ++before)
        position += !IsRemoved(before);
    return position;
}

void CEDocList::WithScriptIndex(int index, const std::function<void()>& action)
{
    FScript.PrepareDocumentScript();
    FScript.GetProcessor().SetVariable("edoc_index", GetEDocScriptIndex(index));
    // Also runs when the action throws, so a failing script does not leave the variable pointing
    // at this entry.
    const CScopeExit reset([this] { FScript.GetProcessor().SetVariable("edoc_index", Null()); });
    action();
}

QString CEDocList::EvalEDocGridExtData(int index)
{
    Variant value;
    if (!FCard.EDocGridExtData.isEmpty() && index >= 0 && !IsRemoved(index)) {
        WithScriptIndex(index, [&] {
            value = EvaluateScriptExpression(FCard.EDocGridExtData, &FScript.GetProcessor(), FCard.GlobalDocScript);
        });
    }
    return VariantToStr(value);
}

void CEDocList::RefreshParams()
{
    FScript.PrepareDocumentScript();
    // One panel serves all the entries in turn, and RebuildPanel clears it before each of them.
    TFrameDataSetParams panel;
    FScript.Serve(panel);
    for (int index = 0; index < GetCount(); ++index) {
        const QString description = GetParamsDescription(index);
        // A panel without a description would wipe the values that were stored under an earlier one.
        if (IsRemoved(index) || !FCard.EDocOwn[index] || description.isEmpty())
            continue;
        WithScriptIndex(index, [&] {
            RebuildPanel(panel, description);
            // Reading an empty list without `keepMissing` would empty the editors, so an entry
            // with nothing stored skips the read.
            if (const TStringList stored = TStringList::FromText(FCard.EDocExtParams[index]); stored.GetCount() > 0)
                panel.ReadValues(&stored, nullptr, {}, false);
            RunPanelUpdate(panel);
            const QString values = GetPanelValues(panel);
            // `std::exchange` stores the new text and returns the old one, so the comparison is
            // between the text before and after the script.
            if (std::exchange(FCard.EDocExtParams[index], values) != values)
                FCard.ChangedEDocIds.insert(FCard.dbEDocuments[index].ed_id);
        });
    }
}

// Three own entries, one of them cancelled, and two from agreements give "Документів: 3 (дійсних:
// 2, з додаткових угод: 2)". The total counts own entries only.
QString CEDocList::GetCountsText(bool withAgreements) const
{
    int total = 0, valid = 0, fromAgreements = 0;
    for (int index = 0; index < GetCount(); ++index) {
        if (IsRemoved(index))
            continue;
        const bool own = FCard.EDocOwn[index];
        total += own;
        valid += own && !FCard.dbEDocuments[index].ed_canceled;
        fromAgreements += !own && withAgreements;
    }
    QStringList details;
    if (valid != total)
        details << "дійсних: " + QString::number(valid);
    if (fromAgreements > 0)
        details << "з додаткових угод: " + QString::number(fromAgreements);
    return "Документів: " + QString::number(total) + (details.isEmpty() ? QString() : " (" + details.join(", ") + ")");
}

QString CEDocList::GetKindsText() const
{
    // The map sorts the text by kind name and adds up kinds that share a name.
    std::map<QString, int> counts;
    for (int index = 0; index < GetCount(); ++index) {
        const CDBEDocument& document = FCard.dbEDocuments[index];
        if (!IsRemoved(index) && FCard.EDocOwn[index] && !document.ed_canceled)
            ++counts[FindEDocumentKind(EDocumentKinds, document.ed_kind).ek_name];
    }
    QStringList kinds;
    for (const auto& [name, count] : counts)
        kinds << name + ": " + QString::number(count);
    return kinds.isEmpty() ? "відсутні" : kinds.join(", ");
}
