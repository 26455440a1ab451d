/*
 * Checks that the web settings frame maps a stored time-out to one of three kinds of connection
 * and writes back that kind's own value. One frame is loaded and saved repeatedly with fresh
 * stores, and finally with an empty one to see its defaults.
 */
#include "Common/options/OptionsStores.h"
#include "Frames/settings/FramWebSettings.h"
#include "support/input/Input.h"
#include "update/UpdateSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

TEST(WebSettingsFrame, ReadsTheKindOfConnectionFromAnyStoredTimeOut)
{
    TFrameWebSettings frame(nullptr);
    const auto* kind = Find<QComboBox>(&frame, "CmbInternetSpeed");
    const int written[] = {3000, 7000, 15000};
    // The pairs sit on both sides of the limits at 5000 and 10000. A stored 5000 selects entry 1
    // and is saved as 7000; 600000 is saved as 15000.
    const std::pair<int, int> cases[] = {{-1, 0}, {4999, 0}, {5000, 1}, {9999, 1}, {10000, 2}, {600000, 2}};
    for (const auto& [stored, entry] : cases) {
        TOptionsMemory store;
        WriteRecommendedTimeout(store, stored);
        frame.LoadFromOptions(store, store);
        EXPECT_EQ(kind->currentIndex(), entry) << stored;
        frame.SaveToOptions(store, store);
        EXPECT_EQ(ReadRecommendedTimeout(store), written[entry]) << stored;
    }

    TOptionsMemory empty;
    frame.LoadFromOptions(empty, empty);
    EXPECT_EQ(kind->currentIndex(), 0);
    EXPECT_FALSE(Find<QCheckBox>(&frame, "ChkProxy")->isChecked());
    EXPECT_TRUE(Find(&frame, "PnlProxy")->isHidden());
    EXPECT_EQ(Find<QLineEdit>(&frame, "EditProxyPort")->text(), "1080");
}
