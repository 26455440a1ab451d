/*
 * Sends the current contract by e-mail, either from a command on the documents tab or as a
 * follow-up offered once a contract is registered. Both ways end in MailDocument and depend on
 * IsMailServerSet, so neither is available until a mail server is set. The contract and the list
 * of follow-ups belong to CDocumentsModule.
 */
#include "app/shell/modules/MailModule.h"

#include "app/mail/MorvekSendMailFrm.h"
#include "app/shell/MorvekMainFrm.h"
#include "app/shell/modules/DocumentsModule.h"

namespace {

class CMailModule : public CShellModule {
public:
    explicit CMailModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
    {
        mainForm.AddCommand({.Name = "ActSendMail",
                             .Caption = "В&ідправити E-mail",
                             .Hint = "Відправити договір сторонам електронною поштою",
                             .Icon = "mail-send",
                             .ShortCut = "Ctrl+M",
                             .Group = MenuGroup::DocumentOutput,
                             .Order = 10,
                             .OnToolBar = true,
                             .Tab = MainTab::Documents,
                             .Enabled = [this] { return Documents().HasCurrentDocument() && IsMailServerSet(); },
                             .Execute = [this] { MailDocument(Documents().GetCurrentDocumentId()); }});
    }

    void AfterLogin() override
    {
        // Done at login rather than in the constructor, as other modules are to be reached only
        // from hooks and commands. IsMailServerSet is passed as a function, so the setting is
        // looked up each time follow-ups are offered.
        Documents().AddFollowUp({.Name = "mail",
                                 .Caption = "Відправити E-mail",
                                 .Icon = "mail-send",
                                 .Enabled = IsMailServerSet,
                                 .Execute = [this](int dc_id) { MailDocument(dc_id); }});
    }

    void LoginFinished() override { SendTestMailIfDue(false); }

private:
    // Dereferenced unchecked, so the documents module has to be registered before the first login.
    CDocumentsModule& Documents() const { return *MainForm.FindModule<CDocumentsModule>(); }

    void MailDocument(int dc_id)
    {
        // The form is local and is destroyed as soon as PrepareForDocument returns.
        TSendMailForm form(&MainForm);
        form.SetPlacementSaving(true);
        form.PrepareForDocument(dc_id);
    }
};

} // namespace

std::unique_ptr<CShellModule> CreateMailModule(TMorvekMainForm& mainForm)
{
    return std::make_unique<CMailModule>(mainForm);
}
