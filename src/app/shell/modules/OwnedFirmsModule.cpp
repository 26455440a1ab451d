/*
 * Gives the operator two things to do with the program's own organisations: edit the card of the
 * one they belong to, and choose among them. The edit command is added when the module is built,
 * while the chooser is made at the first login and kept for the later ones. Both take the main
 * window as their owner.
 */
#include "app/shell/modules/OwnedFirmsModule.h"

#include "app/data/Constants.h"
#include "app/data/Login.h"
#include "app/reference/firms/MorvekInfoOwnedFirmFrm.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "app/shell/MorvekMainFrm.h"

namespace {

class COwnedFirmsModule : public CShellModule {
public:
    explicit COwnedFirmsModule(TMorvekMainForm& mainForm) : CShellModule(mainForm)
    {
        MainForm.AddCommand({.Name = "ActEditOwnFirm",
                             .Caption = "&Виправлення даних власної організації",
                             .Hint = "Виправити адресу, коди та банківські рахунки своєї організації",
                             .Icon = "go-home",
                             .Group = MenuGroup::ServiceData,
                             .Rights = DB_U_RIGHT_EDIT,
                             .Execute = [this] { EditOwnFirm(); }});
    }

    // Only a logged-in operator chooses; the chooser outlives the login and then has to take the new operator's
    // options.
    void AfterLogin() override
    {
        if (FSelector)
            FSelector->RestoreState();
        else
            FSelector = std::make_unique<TSelectOwnedFirmForm>(&MainForm);
    }

private:
    // The organisation is taken from CurrentUser at each click, so the card follows whoever is
    // logged in at that moment.
    void EditOwnFirm()
    {
        constexpr int restricted = 1;
        TInfoOwnedFirmForm card(&MainForm);
        card.SetPlacementSaving(true);
        card.ShowInfo(CurrentUser.u_of_id, IEM_Edit, restricted);
    }

    // Null until the first login.
    std::unique_ptr<TSelectOwnedFirmForm> FSelector;
};

} // namespace

std::unique_ptr<CShellModule> CreateOwnedFirmsModule(TMorvekMainForm& mainForm)
{
    return std::make_unique<COwnedFirmsModule>(mainForm);
}
