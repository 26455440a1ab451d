#pragma once

#include "CustomForms/CustomSearchFrm.h"

class TAction;

/// A dialog around a frame from which one entry is chosen. Enter and F9 bring the frame up to date with its filter,
/// Ctrl+Enter chooses.
class TChoiceForm : public TCustomSearchForm {
    Q_OBJECT

protected:
    explicit TChoiceForm(QWidget* owner);

    /// Call once: puts the frame above the buttons.
    void SetFrame(QWidget* frame);

    virtual bool CanSelect() const = 0;
    virtual void ActSelectExecute() = 0;
    virtual void ActExecuteExecute() = 0;

    bool FormKeyDown(QKeyEvent& key) override;
    void FormClose() override;

    TAction* ActSelect = nullptr;

private:
    TAction* ActExecute = nullptr;
};
