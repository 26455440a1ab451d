/*
 * Checks how a search string becomes an SQL LIKE pattern, first from bare parameters and then
 * through the frame where they are entered. The frame test is one sequence: edits and a button
 * click are counted through the callbacks, then the settings are saved, the frame is reset and the
 * settings are loaded again.
 */
#include "support/input/Input.h"
#include "support/main/Testing.h"

#include "Common/Expectation.h"
#include "Common/options/OptionsStores.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Frames/search/FramChooseSearchString.h"
#include "platform/runtime/ScopeExit.h"

TEST(SearchString, BecomesALikePattern)
{
    const std::pair<CSearchStringParams, QString> cases[] = {
        {{"", SMK_Start, false, SMT_None, false, false}, "%"},
        {{"10%*?", SMK_AnyPart, false, SMT_None, false, false}, "%10@%*?%"},
        {{"a@b", SMK_Start, true, SMT_None, false, true}, "a@@b%"},
        {{"Ivan ґ", SMK_Start, false, SMT_None, false, false}, "\u0406V\u0410N Ґ%"},
        {{"1_%", SMK_Whole, false, SMT_None, false, false}, "1_%"}};
    for (const auto& [params, pattern] : cases)
        EXPECT_EQ(params.GetLikePattern(), pattern);
    EXPECT_THROW(CSearchStringParams(SMT_AnyWord, false, false).GetLikePattern(), EExpectationFail);
}

TEST(SearchString, FrameReportsChangesAndRemembersHowToMatch)
{
    TOptionsMemory options;
    const CScopedValue<TCustomOptions*> useOptions(g_MemOptions, &options);
    TFrameChooseSearchString frame(nullptr, "Search");
    int changes = 0, updates = 0;
    frame.OnChange = [&](QObject*) { ++changes; };
    frame.OnUpdate = [&](QObject*) { ++updates; };
    frame.ShowUpdateButton = true;
    frame.SetModified(false);
    Activate(&frame);
    EXPECT_TRUE(frame.BtnUpdate->isHidden());

    Type(frame.EditStr, "ів");
    Choose(frame.CmbBoxWhereStr, "з довільною частиною");
    Click(frame.ChkBoxCaseStr);
    Click(frame.BtnUpdate);
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(frame.GetParams().GetLikePattern(), "%ів%");

    frame.SaveSettings("Host");
    frame.Reset();
    EXPECT_EQ(frame.GetParams().GetLikePattern(), "%");
    frame.LoadSettings("Host");
    // The way of matching and the case flag come back, the text does not: empty text gives %% for
    // any part, against % after the reset.
    EXPECT_EQ(frame.GetParams().GetLikePattern(), "%%");
    EXPECT_TRUE(frame.GetParams().case_sensitive);
}
