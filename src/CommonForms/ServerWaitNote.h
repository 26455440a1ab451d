#pragma once

#include "platform/mysql/ServerWait.h"

#include <QWidget>

class QLabel;
class QPushButton;

/// The small modal note over the window in front while a statement has waited for the database server for a while:
/// what it waits for, for how long so far, and «Відключитися», which gives the wait up. It is no QDialog, so that it
/// runs no event loop of its own.
class TServerWaitNote : public QWidget {
public:
    TServerWaitNote(QWidget* over, CServerWait& wait);

    /// Brings the text up to date with the wait.
    void Update();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CServerWait& FWait;
    QLabel* const LabelReason;
    QLabel* const LabelTime;
    QPushButton* const BtnDisconnect;
};

/// Makes the note's host the program's wait host (ServerWait.h). The host drops all input to every other window from
/// the moment that a wait is handed to it, shows the note after about two seconds, and keeps the windows painted.
void InstallServerWaitNote();
/// Puts back the wait host that was installed before.
void RemoveServerWaitNote();
