/*
 * Builds a dialog of a frame, a select button and a cancel button, and routes its keys to two
 * actions whose work the derived form supplies. SetFrame creates the actions, so it has to run
 * before a key reaches FormKeyDown.
 */
#include "app/reference/common/ChoiceFrm.h"

#include "CustomForms/CommonImagesDM.h"
#include "platform/ui/Action.h"
#include "platform/ui/Keys.h"

#include <QBoxLayout>
#include <QPushButton>

TChoiceForm::TChoiceForm(QWidget* owner) : TCustomSearchForm(owner)
{
    SetKeyPreview(true);
}

void TChoiceForm::SetFrame(QWidget* frame)
{
    auto* actions = new TActionList(this, TCommonImagesDM::ImageList());
    ActExecute = actions->Add({.Name = "ActExecute",
                               .Caption = "Виконати запит",
                               .ImageIndex = ciRun,
                               .ShortCut = Qt::Key_F9,
                               .OnExecute = [this] { ActExecuteExecute(); }});
    // CanSelect is asked whenever the action is updated, so the button bound to it follows the
    // state of the frame.
    ActSelect = actions->Add({.Name = "ActSelect",
                              .Caption = "Вибір",
                              .OnExecute = [this] { ActSelectExecute(); },
                              .OnUpdate = [this] { ActSelect->setEnabled(CanSelect()); }});
    auto* select = Make<QPushButton>(this, "SelButton");
    BindAction(select, ActSelect);
    frame->setObjectName("Frame");
    setLayout(Column({Grow(frame), Row({Spring(), select, MakeResultButton("CancelBtn", "Відмова", mrCancel)})}));
}

bool TChoiceForm::FormKeyDown(QKeyEvent& key)
{
    // Keys other than Enter are left to the usual handling; Enter is reported as used up,
    // whichever action it ran.
    if (!IsEnterKey(key))
        return false;
    (key.modifiers().testFlag(Qt::ControlModifier) ? ActSelect : ActExecute)->Execute();
    return true;
}

void TChoiceForm::FormClose()
{
    SaveState();
}
