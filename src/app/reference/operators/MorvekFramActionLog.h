/*
 * Declares a frame whose filter controls are built by the member initialisers and wired in the
 * constructor body. ParamPnl comes from the base class and so exists by then. The operator's
 * changes and the two Show methods act on the same controls, from which the query is built.
 */
#pragma once

#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/firms/FirmFilterPanel.h"
#include "app/reference/operators/FramAdminList.h"

/// The action log, filtered by organisation or operator, action, period and contract number.
class TFrameActionLog : public TFrameAdminList {
    Q_OBJECT

public:
    explicit TFrameActionLog(QWidget* parent = nullptr);

    void Initialize(TAfterExecuteEvent afterExecute = {}) override;

    /// Both set the filter and run the query; nothing happens for an id that is not found. A null action or date
    /// does not restrict.
    void ShowOperatorActions(int u_id, int actionType, TDateTime begin, TDateTime end);
    /// An agreement's entries are those of its contract.
    void ShowDocumentActions(int dc_id);

    void SaveSettings(const QString& prefix) override;
    void LoadSettings(const QString& prefix) override;
    QWidget* GetFirstFocusControl() override;

private:
    void AddColumns();
    void Arrange();
    TDateExt* MakeBound(const QString& name);
    // Refills the list and keeps the selection if its id is still there.
    void FillActionTypes();
    void SelectActionType(int at_id);
    // Selects the operator kind and sets everything but the document number.
    void FilterByOperator(int u_id, const QString& name, int actionType, TDateTime begin, TDateTime end);

    void SelectKindComboChange();
    void DCNumberChkClick();
    void UserButtonClick();
    // A null id stands for all operators, whatever the name.
    void SetUser(int u_id, const QString& name = {});

    // Raises on a bad filter and never returns false.
    bool ParamsValid() override;
    void FillQuery(TDBQuery* query) override;
    QStringList Conditions() const;
    QString NumberPattern() const;

    // Members are initialised in the order written here: a panel must stand before the controls
    // made inside it, as UserPanel before UserEdit.
    TComboBoxExt* const SelectKindCombo = MakeFilterList("SelectKindCombo", {"Організація", "Оператор"});
    TFirmFilterPanel* const FirmPanel = new TFirmFilterPanel(ParamPnl);
    QWidget* const UserPanel = Make<QWidget>(ParamPnl, "UserPanel");
    TEditStatic* const UserEdit = MakeIdEdit(UserPanel, "UserEdit");
    QPushButton* const UserButton = MakeSideButton(UserPanel, "UserButton", "...", [this] { UserButtonClick(); });
    QPushButton* const AllUsersButton =
        MakeButton(UserPanel, "AllUsersButton", "Усі", [this] { SetUser(DB_NULL_INT); });
    // FillActionTypes replaces this single item with the full list.
    TComboBoxExt* const ActionTypeCombo = MakeFilterList("ActionTypeCombo", {"Усі"});
    TDateExt* const BeginDateExt = MakeBound("BeginDateExt");
    TDateExt* const EndDateExt = MakeBound("EndDateExt");
    TCheckBoxExt* const DCNumberChk = new TCheckBoxExt(ParamPnl, "DCNumberChk", "Номер документа");
    QWidget* const DCNumberPanel = Make<QWidget>(ParamPnl, "DCNumberPanel");
    TComboBoxExt* const DCNumberCombo = MakeFilterList("DCNumberCombo", {"починається з", "включає", "cпівпадає з"});
    TEditExt* const DCNumberEdit = new TEditExt(DCNumberPanel, "DCNumberEdit");
};
