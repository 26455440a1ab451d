#pragma once

#include "app/reference/common/ChoiceFrm.h"

class TFrameUsers;

/// The choice of an operator. Between two choices it keeps its filter and its rows.
class TSelectUserForm : public TChoiceForm {
    Q_OBJECT

public:
    explicit TSelectUserForm(QWidget* owner = nullptr);

    /// The host's own dialog: made on first use, with placement saving on, and freed with the host.
    static TSelectUserForm& KeptBy(QWidget* host);

    /// The chosen `u_id`, or `DB_NULL_INT`. An `of_id` that is not null confines the list to that organisation.
    int SelectUser(int of_id);

    void SaveState() override;
    void RestoreState() override;

    TFrameUsers* const Frame;

private:
    bool CanSelect() const override;
    void ActSelectExecute() override;
    void ActExecuteExecute() override;

    int FChosenId = 0;
};
