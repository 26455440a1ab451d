#include "CommonForms/ServerWaitNote.h"
#include "support/forms/Dialogs.h"
#include "support/input/Desktop.h"
#include "support/input/Input.h"
#include "support/main/Testing.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

/// An X property of a window, as xprop tells it: "NAME = value, value".
QStringList PropertyOf(const QWidget& window, const char* name)
{
    const QString told =
        QString::fromUtf8(OutputOf("xprop", {"-id", QString::number(window.winId()), "-notype", name}));
    QStringList values = told.section('=', 1).split(',', Qt::SkipEmptyParts);
    for (QString& value : values)
        value = value.trimmed();
    return values;
}

/// Shows the note over a window during a pause, looks at it and gives the pause up, by «Відключитися» and by the
/// window manager's close. With MORVEK_TEST_PICTURES set, a picture of the screen goes into that folder, named by the
/// suite and the reason, for a person to look at.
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
            // A small modal note: the window manager is asked to let it be moved and closed, never minimised nor
            // maximised, and Esc leaves it waiting. Some window managers draw their buttons whatever is asked.
            ExpectActiveOnScreen(note);
            constexpr unsigned AllFunctions = 0x1, Minimise = 0x8, Maximise = 0x10, Close = 0x20;
            const QStringList hints = PropertyOf(*note, "_MOTIF_WM_HINTS");
            ASSERT_GE(hints.size(), 2) << hints.join(", ").toStdString();
            const unsigned functions = hints[1].toUInt(nullptr, 16);
            EXPECT_EQ(functions & (AllFunctions | Minimise | Maximise | Close), Close)
                << hints.join(", ").toStdString();
            const QStringList actions = PropertyOf(*note, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.join(", ").toStdString();
            EXPECT_FALSE(actions.contains("_NET_WM_ACTION_MAXIMIZE_VERT")) << actions.join(", ").toStdString();
            // Minimised all the same, it comes back: the windows behind take no input while it is up.
            OutputOf("xdotool", {"windowminimize", QString::number(note->winId())});
            EXPECT_TRUE(WaitUntil([&] { return note->isVisible() && !note->isMinimized(); }));
            ExpectActiveOnScreen(note);
            PressOnScreen({"Escape"});
            EXPECT_TRUE(note->isVisible());
            EXPECT_EQ(Find<QLabel>(note, "LabelReason")->text(), text);
            if (reason == TServerWaitReason::Server)
                ClickButton(*note, "BtnDisconnect");
            else
                PressOnScreen({"alt+F4"});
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
