#pragma once

#include "CustomForms/BaseFrm.h"

/// What a record card is opened for.
enum TInfoEditMode { IEM_New = 0, IEM_Edit = 2, IEM_View = 3, IEM_Delete = 4 };

/// The base of the record cards: content above an OK and a cancel button. Ctrl+Enter clicks `BtnOk`.
class TInfoCustomForm : public TBaseForm {
    Q_OBJECT

public:
    explicit TInfoCustomForm(QWidget* owner = nullptr);

    /// Loads the record, shows the card modally and returns its result. The base shows nothing and returns 0.
    virtual int ShowInfo(int id, int mode, int extra = 0);
    /// Locks or unlocks every control, hides `BtnOk` and turns `BtnCancel` into a close button.
    virtual void SetReadOnly(bool readOnly);
    bool GetReadOnly() const { return FReadOnly; }

    QPushButton* const BtnOk;
    QPushButton* const BtnCancel;

protected:
    /// Call once: puts `content` above the buttons and `besideButtons` to their left; the buttons come last
    /// in the tab order.
    void SetContent(CLayoutItem content, CLayoutItem besideButtons = {});

    /// The base closes the card with `mrOk`; a card that saves calls SetModalResult when it succeeded.
    virtual void BtnOkClick();
    virtual void BtnCancelClick();

    /// Whether the operator has typed something that closing without saving would lose. The base has nothing to lose.
    virtual bool HasUnsavedChanges() const { return false; }
    /// Asks once whether the typing may be lost; No, the default, keeps the card open.
    static bool AgreesToLoseChanges();

    /// A cancelled card with unsaved changes closes only when the operator agrees.
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent& key) override;
    void AfterLocalize() override;

private:
    void UpdateCancelCaption();

    bool FReadOnly = false;
    QString FCancelCaption;
};
