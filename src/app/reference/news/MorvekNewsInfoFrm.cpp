/*
 * Shows one news item in a modal window and steps through the list owned by the feed. `ShowNews`
 * keeps the feed and an index, and both buttons go back through `ShowEntry`, which checks the
 * index against the current list each time. Showing an unread item sets its flag in the feed's own
 * list.
 */
#include "app/reference/news/MorvekNewsInfoFrm.h"

#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "app/reference/news/MorvekFramNews.h"
#include "app/reference/news/NewsTextView.h"
#include "platform/ui/FontStyles.h"

#include <QBoxLayout>
#include <QLabel>

TNewsInfoForm::TNewsInfoForm(QWidget* owner)
    : TInfoCustomForm(owner), TimeLabel(MakeLabel(this, "TimeLabel")), TextView(new TNewsTextView(this, "TextView")),
      PrevButton(new TButtonPict(this, "PrevButton", "&<Попередня")),
      NextButton(new TButtonPict(this, "NextButton", "Наступна&>"))
{
    setObjectName("NewsInfoForm");
    setWindowTitle("Новина");
    SetFontStyles(TimeLabel, {fsBold});
    PrevButton->OnClick = [this] { ShowEntry(NewsIndex - 1); };
    NextButton->OnClick = [this] { ShowEntry(NewsIndex + 1); };
    SetContent(Column({TimeLabel, Grow(TextView)}), Row({PrevButton, NextButton}));
    BtnOk->hide();
    BtnCancel->setText(Localize("Закрити"));
    SetFormSize({720, 480}, {400, 260});
}

void TNewsInfoForm::ShowNews(TFrameNews* feed, int index)
{
    NewsFrame = feed;
    ShowEntry(index);
    TextView->setFocus();
    ShowModal();
}

void TNewsInfoForm::ShowEntry(int index)
{
    NewsIndex = index;
    // A logout empties the feed under an open viewer.
    const int count = NewsFrame ? int(NewsFrame->NewsItems.size()) : 0;
    const bool exists = index >= 0 && index < count;
    PrevButton->setEnabled(exists && index > 0);
    NextButton->setEnabled(exists && index < count - 1);
    // Both buttons are disabled by now, so no step can start from an index outside the list.
    if (!exists)
        return TimeLabel->clear();

    // A reference into the feed's list, so the write to `read` below changes the feed itself.
    auto& [id, read] = NewsFrame->NewsItems[index];
    TimeLabel->setText(TextView->LoadItem(id));
    // `std::exchange` sets the flag and returns the old one, so the feed is repainted only on the
    // first showing, and its counter already sees the new value.
    if (!std::exchange(read, 1))
        NewsFrame->ShowItemReadState(index, true, true);
}
