#pragma once

#include "Controls/pages/TabControlExt.h"

#include <QTabWidget>

class TPageControlExt;

/// A page of a `TPageControlExt`. Deleting it removes its tab.
class TTabSheet : public QWidget, public CControlEvents {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)

public:
    /// Becomes the control's last page.
    TTabSheet(TPageControlExt* pages, const QString& name, const QString& caption = {});

    TPageControlExt* GetPageControl() const { return FPages; }
    QString GetCaption() const;
    void SetCaption(const QString& caption);
    bool GetTabVisible() const;
    void SetTabVisible(bool visible);
    int GetImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    /// Counts hidden pages too.
    int GetPageIndex() const;
    void SetPageIndex(int index);

private:
    TPageControlExt* FPages;
    int FImageIndex = -1;
};

/// Pages behind tabs. A click on a tab takes the focus, so a field that refuses to be left keeps its page in front.
class TPageControlExt : public QTabWidget, public CControlEvents {
    Q_OBJECT

public:
    explicit TPageControlExt(QWidget* parent = nullptr, const QString& name = {});

    TTabSheet* AddPage(const QString& name, const QString& caption = {}) { return new TTabSheet(this, name, caption); }
    int GetPageCount() const { return count(); }
    /// Null for a page that is no `TTabSheet`.
    TTabSheet* GetPage(int index) const { return qobject_cast<TTabSheet*>(widget(index)); }
    TTabSheet* GetActivePage() const { return GetPage(currentIndex()); }
    void SetActivePage(QWidget* page) { setCurrentWidget(page); }
    int GetActivePageIndex() const { return currentIndex(); }
    void SetActivePageIndex(int index) { setCurrentIndex(index); }

    void SetImages(const TImageList* images);
    /// The row of tabs, which has the settings for drawing them.
    TTabControlExt* GetTabs() const { return FTabs; }

    /// The user has turned to another page; a change from code fires nothing.
    TNotifyEvent OnChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TTabControlExt* FTabs;
};
