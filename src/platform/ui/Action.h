#pragma once

#include "platform/ui/ControlEvents.h"

#include <QAction>

class QAbstractButton;
class TActionList;
class TImageList;

/// A command that menus, tool bars, buttons and a shortcut share. Made by `TActionList::Add`.
class TAction : public QAction {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ GetCaption WRITE SetCaption)
    Q_PROPERTY(QString Hint READ GetHint WRITE SetHint)

public:
    TAction(TActionList* list, const QString& name);

    /// Updates the action and, if it is then enabled, runs `OnExecute`, whose exceptions pass through. Returns
    /// whether it ran.
    bool Execute();
    void Update() { Notify(OnUpdate); }

    QString GetCaption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    /// "short|long"
    QString GetHint() const { return FHint; }
    void SetHint(const QString& hint);
    int GetImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    TActionList* GetActionList() const { return FList; }

    TNotifyEvent OnExecute;
    /// Sets the action's state. Runs whenever the program goes idle while the list's owner is on the screen.
    TNotifyEvent OnUpdate;
    int Tag = 0;

private:
    friend class TActionList;
    void UpdateGuarded();

    TActionList* FList;
    QString FHint;
    int FImageIndex = -1;
    bool FUpdateFails = false;
};

/// `actions->Add({.Name = "ActExecute", .Caption = "Run", .ImageIndex = 100, .ShortCut = Qt::Key_F9, .OnExecute =
/// ...})`
struct CActionInfo {
    QString Name{}, Caption{}, Hint{};
    int ImageIndex = -1;
    QKeySequence ShortCut{};
    TNotifyEvent OnExecute{}, OnUpdate{};
};

/// The actions of a form or frame, which owns the list. Their shortcuts work anywhere in the window for as long as
/// the owner is on the screen.
class TActionList : public QObject {
    Q_OBJECT

public:
    explicit TActionList(QWidget* owner, const TImageList* images = nullptr);
    ~TActionList() override;

    TAction* Add(const CActionInfo& info);
    QList<TAction*> GetActions() const;
    const TImageList* GetImages() const { return FImages; }

    /// Runs every update handler of this list; an error is shown once, until the handler succeeds again.
    void UpdateActions();
    /// What the program does on going idle: updates the lists whose owners are on the screen.
    static void UpdateAll();

private:
    QWidget* FOwner;
    const TImageList* FImages;
};

/// Makes a plain button follow the action's caption, hint, image and state, and execute it when clicked.
/// `TButtonPict` has `SetAction`, and a tool button `setDefaultAction`.
void BindAction(QAbstractButton* button, TAction* action);
