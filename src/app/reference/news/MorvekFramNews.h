#pragma once

#include <QWidget>
#include <vector>

class QLabel;
class QScrollArea;
class TButtonPict;
class TNewsPanel;

/// The operators' news, newest first and ten to a page. Loading the list marks every item as read in the database;
/// an item keeps its unread look until it is opened or the list is loaded afresh.
class TFrameNews : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameNews(QWidget* parent = nullptr);

    /// Unless forced, it does nothing while the database has no news that the operator has not been shown.
    void Refresh(bool force);
    void Clear();

    /// Gives the entry's panel, if it is on this page, the read or the unread look.
    void ShowItemReadState(int index, bool read, bool updateLabel);

    /// Up, Down, Page Up, Page Down, Home and End; false for any other key.
    bool ScrollByKey(int key);

    /// Each entry's `nl_id` and whether it has been read.
    std::vector<std::pair<int, int>> NewsItems;

    /// While the feed is on the screen it scrolls for the wheel and the keys of every object that it watches.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateItemPanels();
    void ShowPage(int page);
    void UpdateNewsLabel();
    void OpenItem(int index);

    QScrollArea* const ScrollBox;
    QLabel* const NewsLabel;
    TButtonPict* const BtnPrev;
    TButtonPict* const BtnNext;
    std::vector<TNewsPanel*> FPanels;
    int CurrentPage = 0;
};
