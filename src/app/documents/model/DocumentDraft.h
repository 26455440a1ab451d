#pragma once

#include "app/data/Records.h"
#include "app/documents/model/DocumentEditMode.h"

#include <set>
#include <tuple>

class Variant;

/// The entry of `EDocFiles` for a picture that is stored in the database.
inline const QString StoredImageMarker = QStringLiteral("<<Зображення з бази>>");

/// What the operator can change in a draft. While it stays equal, closing without a save loses nothing.
struct CDraftContents {
    CDBDocument Document;
    std::vector<CDBCustomer> Parties;
    QString Parameters;
    /// The draft's own e-documents that are not removed, each with its parameters and its picture's source.
    std::vector<std::tuple<CDBEDocument, QString, QString>> EDocuments;

    bool operator==(const CDraftContents&) const = default;
};

/// A document as it is being edited, beside the copies taken on opening. The card's controls write into it on every
/// change; the scripts and the saver read it and never the controls.
struct CDocumentDraft {
    /// Never `DEM_Add_EDoc` or `DEM_New_From_Deleted`.
    DocumentEditMode EditMode = DEM_View;

    CDBDocument dbDocument;
    /// An agreement's contract; for a new agreement with the agreements in force applied.
    CDBDocument dbMainDocument;
    CDBDocument dbDocumentOriginal;
    /// All customers before all third parties.
    std::vector<CDBCustomer> dbCustomers;
    std::vector<CDBCustomer> dbCustomersOriginal;
    /// The work kind's parameters as name=value lines.
    QString ExtParamsText;
    QString ExtParamsTextOriginal;

    /// New ones have negative ids; removed ones stay, with their ids in `DeletedEDocIds`.
    std::vector<CDBEDocument> dbEDocuments;
    /// These four have an entry for each of `dbEDocuments`. The local copy of the picture, or empty.
    std::vector<QString> EDocTempFiles;
    /// `StoredImageMarker`, the path of a chosen file, or empty for no picture.
    std::vector<QString> EDocFiles;
    std::vector<QString> EDocExtParams;
    /// False for those shown from the agreements.
    std::vector<bool> EDocOwn;
    std::set<int> DeletedEDocIds;
    std::set<int> ChangedEDocIds;

    /// The text of the system variable GLOBAL_DOC_SCRIPT.
    QString GlobalDocScript;

    /// The saver's results: the id of a new contract or project, and the work kind's follow-ups for a contract that
    /// has just been registered.
    int SavedDocumentId = DB_NULL_INT;
    QString AfterActions;

    bool IsAgreement() const { return dbDocument.dc_kind == DB_DC_KIND_ADDITION; }
    bool IsProject() const;
    /// `DEM_New`, `DEM_New_Project` or `DEM_New_From_Project`.
    bool IsCreationMode() const;

    /// The record and the parties that a save would write now.
    CDBDocument CollectDocument(std::vector<CDBCustomer>& parties, bool registering) const;
    /// Those that are not removed, with their parameters.
    void CollectEDocuments(std::vector<CDBEDocument>& documents, std::vector<QString>& params) const;
    /// Leaves out what only shows: the agreements' e-documents and the local copies of pictures.
    CDraftContents GetContents() const;

    /// Not loaded while none is chosen.
    CDBWorkKind GetWorkKind() const;
    /// A setting of the work kind; empty when it has none.
    QString GetWorkKindParam(const QString& key) const;
    /// The setting `no_project`: every save of a project registers it.
    bool WorkKindHasNoProjects() const;
    /// The global script followed by the work kind's.
    QString GetDocumentScript() const;
    /// Evaluates an expression against a snapshot of what would be saved. A script's error raises.
    Variant RunScriptCheck(const QString& expression, bool registering) const;
};
