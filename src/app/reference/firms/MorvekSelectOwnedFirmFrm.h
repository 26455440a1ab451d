#pragma once

#include "app/reference/common/ChoiceFrm.h"

class TFrameOwnedFirms;

/// The choice of an executor organisation from the tree. While one exists, `SelectOwnedFirmForm` points at it.
class TSelectOwnedFirmForm : public TChoiceForm {
    Q_OBJECT

public:
    explicit TSelectOwnedFirmForm(QWidget* owner = nullptr);
    ~TSelectOwnedFirmForm() override;

    /// The chosen `of_id`, or `DB_NULL_INT`. A null root stands for the head organisation. With `hideDeleted` the
    /// operator cannot bring disbanded organisations into view.
    int SelectOwnedFirm(int rootId, int selectId, bool hideDeleted = false, const QString& caption = {});

    void SaveState() override;
    void RestoreState() override;

    TFrameOwnedFirms* const Frame;

private:
    bool CanSelect() const override;
    void ActSelectExecute() override;
    void ActExecuteExecute() override;
    void FormClose() override;
};

/// The program's one chooser, made with the main window.
extern TSelectOwnedFirmForm* SelectOwnedFirmForm;
