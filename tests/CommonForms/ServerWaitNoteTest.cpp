#include "CommonForms/ServerWaitNote.h"
#include "support/forms/Dialogs.h"
#include "support/input/Input.h"
#include "support/main/Testing.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

/// Shows the note over a window during a pause, looks at it and gives the pause up. With MORVEK_TEST_PICTURES set, a
/// picture of the screen goes into that folder, named by the suite and the reason, for a person to look at.
void LookAtTheNote(const char* suite)
{
    InstallServerWaitNote();
    QWidget window;
    window.setObjectName("Window");
    window.resize(900, 600);
    window.show();
    Activate(&window);
    const std::pair<TServerWaitReason, QString> reasons[] = {
        {TServerWaitReason::Server, "Програма чекає на відповідь сервера бази даних."},
        {TServerWaitReason::OtherOperator,
         "Інший оператор саме зберігає ці дані. Програма чекає, доки він закінчить."}};
    for (const auto& [reason, text] : reasons) {
        SCOPED_TRACE(text.toStdString());
        bool seen = false;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&, reason = reason, text = text] {
            QWidget* note = nullptr;
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (shown->objectName() == "ServerWaitNote" && shown->isVisible())
                    note = shown;
            if (!note || seen)
                return;
            seen = true;
            EXPECT_EQ(note->parentWidget(), &window);
            EXPECT_EQ(Find<QLabel>(note, "LabelReason")->text(), text);
            EXPECT_TRUE(Find<QLabel>(note, "LabelTime")->text().startsWith("Минуло "));
            // Nothing of it is cut off, at any scale.
            EXPECT_TRUE(note->screen()->availableGeometry().contains(note->frameGeometry()));
            for (QWidget* part : note->findChildren<QWidget*>())
                EXPECT_GE(part->width(), part->minimumSizeHint().width()) << part->objectName();
            if (const QString folder = qEnvironmentVariable("MORVEK_TEST_PICTURES"); !folder.isEmpty()) {
                QApplication::processEvents();
                note->screen()->grabWindow(0).save(QDir(folder).filePath(
                    QString("%1-%2.png").arg(suite, reason == TServerWaitReason::Server ? "server" : "operator")));
            }
            ClickButton(*note, "BtnDisconnect");
        });
        look.start(100);
        EXPECT_FALSE(PauseForServer(30'000, reason));
        EXPECT_TRUE(seen);
    }
    RemoveServerWaitNote();
}

} // namespace

TEST(ServerWaitNoteOnScreen, TellsWhatItWaitsForAndFits)
{
    LookAtTheNote("ServerWaitNoteOnScreen");
}

TEST(ServerWaitNoteOnSmallScreen, TellsWhatItWaitsForAndFits)
{
    LookAtTheNote("ServerWaitNoteOnSmallScreen");
}
