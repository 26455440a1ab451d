#pragma once

#include "app/documents/model/DocumentEditMode.h"
#include "app/shell/ShellModule.h"

#include <QStringList>
#include <functional>

class QMenu;
class TAction;
class TFrameDocuments;

/// Something that a work kind's `after_actions` can ask to be offered for a contract that has just been registered.
struct CFollowUp {
    /// "print", "export", "exportrtf", "exportpdf" or "mail".
    QString Name{};
    /// The answer's text and theme icon in the question.
    QString Caption{};
    QString Icon{};
    /// `DB_U_RIGHT_…` bits, without which it is not offered.
    int Rights = 0;
    /// A further condition; none means always.
    std::function<bool()> Enabled{};
    std::function<void(int dc_id)> Execute{};
};

/// The contract list's tab and the commands that open the document card. A module that works on the current contract
/// comes after this one in Modules.cpp and reaches it through `MainForm.FindModule<CDocumentsModule>()`, from its
/// hooks and its commands.
class CDocumentsModule : public CShellModule {
public:
    explicit CDocumentsModule(TMorvekMainForm& mainForm);
    ~CDocumentsModule() override;

    /// Of the list's current row; `DB_NULL_INT` when there is none. They do not query the database.
    int GetCurrentDocumentId() const;
    int GetCurrentDocumentState() const;
    bool HasCurrentDocument() const;
    /// The current contract or, when it has agreements, whichever of them all the operator picks.
    /// `DB_NULL_INT` when the question was cancelled.
    int ChooseDocument(DocumentEditMode mode = DEM_View);

    /// Replaces a follow-up of the same name, so it may be called after every login.
    void AddFollowUp(CFollowUp followUp);

    void AfterLogin() override;
    void AfterReconnect() override;
    void BeforeLogout() override;

    /// Made with the tab's page, at the first login.
    TFrameDocuments* FrameDocuments = nullptr;

private:
    void AddCommands();
    void FillEDocMenu();
    bool IsAllowed(DocumentEditMode mode) const;
    void RunMode(DocumentEditMode mode, int eDocKind);
    void OpenCard(int dc_id, DocumentEditMode mode, int eDocKind);
    void RefreshList(int createdId);
    void FindByCode();
    void OfferFollowUps(const QString& afterActions, int dc_id);

    std::vector<CFollowUp> FFollowUps;
    QMenu* FEDocMenu = nullptr;
    TAction* FViewAction = nullptr;
};
