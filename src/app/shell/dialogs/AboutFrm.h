#pragma once

#include "CustomForms/CustomSearchFrm.h"

/// The program's name, version and surroundings, for the operator and for whoever supports them.
class TAboutForm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* owner);

private:
    QLayout* MakeProgramPage();
    QLayout* MakeSystemPage();
    void FadeIn(QWidget* picture);
};
