#pragma once

#include <QTextBrowser>

/// Shows the formatted text of a news item and opens its links.
class TNewsTextView : public QTextBrowser {
public:
    TNewsTextView(QWidget* parent, const QString& name);

    /// Reads the item from the database and returns its heading: the date and, unless it is midnight, the time.
    QString LoadItem(int nl_id);
};
