/*
 * CustomizeWindowHint drops the default title bar buttons, so just the ones listed appear.
 */
#include "CustomForms/CustomSearchFrm.h"

TCustomSearchForm::TCustomSearchForm(QWidget* owner) : TBaseForm(owner)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
}
