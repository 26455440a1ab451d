#pragma once

#include "support/card/TestCard.h"
#include "support/shell/RunningProgram.h"

/// The real card inside the running program.
class CardSaving : public testing::Test {
protected:
    /// `work` has to close the card.
    int WithCard(int dc_id, DocumentEditMode mode, const TCardAnswer& work)
    {
        return RunCard(Dialogs, dc_id, mode, work).Result;
    }

    CRunningProgram Program;
    CDialogs& Dialogs = Program.Dialogs;
};
