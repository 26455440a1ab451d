#pragma once

#include "app/data/Records.h"

struct CCardDocument;
class CDocumentScript;

/// The card's e-documents apart from the page that shows them. Entries are addressed by their position in
/// `dbEDocuments`; none is ever taken out, and -1 stands for none.
class CEDocList {
public:
    CEDocList(CCardDocument& card, CDocumentScript& script) : FCard(card), FScript(script) {}

    /// Appends the stored e-documents of the card's own document, or of one of its agreements.
    void Load(const CDBDocument& owner, bool own);
    int GetCount() const;
    int FindEDocIndex(int ed_id) const;
    bool IsRemoved(int index) const;

    /// Gives the entry, or a new one for the index -1, these values; `source` is a value of `EDocFiles`. Returns its
    /// position, or -1 with nothing changed when a newly chosen file cannot be copied.
    int Put(int index, CDBEDocument document, const QString& params, const QString& source);
    /// The local copy of the entry's picture, fetched from the database when first asked for; empty without one.
    QString GetLocalCopy(int index);
    void DeleteLocalCopies();

    /// The description of the entry's parameters.
    QString GetParamsDescription(int index) const;
    /// Runs the action with the scripts' `edoc_index` pointing at the entry.
    void WithScriptIndex(int index, const std::function<void()>& action);
    /// The value of EDOC_GRID_EXT_DATA.
    QString EvalEDocGridExtData(int index);
    /// Runs `update_params` of every own entry; one whose values change counts as edited.
    void RefreshParams();

    /// "Документів: 3 (дійсних: 1)"
    QString GetCountsText(bool withAgreements) const;
    /// "Акт: 2, Лист: 1", of the own entries that are valid.
    QString GetKindsText() const;

private:
    void Append(const CDBEDocument& document, const QString& params, const QString& source, bool own);
    /// The position among those that are not removed.
    int GetEDocScriptIndex(int index) const;

    CCardDocument& FCard;
    CDocumentScript& FScript;
};
