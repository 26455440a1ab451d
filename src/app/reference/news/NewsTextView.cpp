/*
 * Loads a news item into the browser's document and hands clicked links to OpenNewsLink.
 */
#include "app/reference/news/NewsTextView.h"

#include "Common/DateRoutines.h"
#include "Common/localization/Localization.h"
#include "app/data/DBNews.h"
#include "app/reference/news/NewsLinks.h"
#include "platform/richtext/RichDocument.h"
#include "platform/runtime/Stream.h"
#include "platform/ui/Guard.h"

TNewsTextView::TNewsTextView(QWidget* parent, const QString& name) : QTextBrowser(parent)
{
    setObjectName(name);
    // Otherwise QTextBrowser would follow the link itself and replace the item's text.
    setOpenLinks(false);
    ConnectGuarded(this, &QTextBrowser::anchorClicked, this, [](const QUrl& link) { OpenNewsLink(link.toString()); });
}

QString TNewsTextView::LoadItem(int nl_id)
{
    TMemoryStream rtf;
    const TDateTime time = DBLoadNewsItem(nl_id, &rtf).nl_time;
    LoadRtf(rtf.Bytes(), *document());
    moveCursor(QTextCursor::Start);
    if (IS_DB_NULL(time))
        return Localize("Цю новину видалено");
    // A time equal to its own date is midnight and is left out; 09:05 adds ", 09:05".
    return DateToLongText(time) + (time == DateOf(time) ? QString() : ", " + FormatDateTime("hh:nn", time));
}
