#pragma once

#include "CustomForms/BaseFrm.h"

/// The base of pickers and other plain dialogs: a dialog frame with a close box only.
class TCustomSearchForm : public TBaseForm {
    Q_OBJECT

public:
    explicit TCustomSearchForm(QWidget* owner = nullptr);
};
