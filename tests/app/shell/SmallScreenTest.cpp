#include "Common/options/Options.h"
#include "app/documents/list/MorvekFramDocuments.h"
#include "app/shell/modules/DocumentsModule.h"
#include "app/shell/session/MainSession.h"
#include "platform/ui/DialogFit.h"
#include "support/shell/RunningProgram.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QWindow>

// At twice the scale on 1366 x 768 pixels: 683 x 384, less than the main window asks for.

namespace {

QString Text(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// The window manager tells the frame once it has framed the window, and its place and size apart from that. Qt's own
/// frame of a window can be one that it measured while the window manager was still framing it.
void ExpectWhollyOnScreen(const QWidget& window)
{
    ASSERT_TRUE(WaitUntil([&] { return !ToldFrame(window).isNull(); })) << window.objectName() << " got no frame";
    const QRect framed = window.geometry().marginsAdded(ToldFrame(window));
    const QRect screen = window.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(framed)) << window.objectName() << " at " << Text(framed) << " on " << Text(screen);
}

/// Where the first window of a class stood as it was handed to the window manager, which had not told its frame.
class CFirstPlace : public QObject {
public:
    explicit CFirstPlace(const char* className) : FClassName(className) { qApp->installEventFilter(this); }

    /// On the screen, had the window been framed as it is now.
    void ExpectFramedOnScreen(const QWidget& window) const
    {
        ASSERT_TRUE(FPlace.isValid()) << FClassName << " was never shown";
        const QRect framed = FPlace.marginsAdded(ToldFrame(window));
        const QRect screen = window.screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(framed)) << FClassName << " first at " << Text(framed) << " on " << Text(screen);
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        // Sent once the window has been mapped, before any answer of the window manager can have come.
        if (event->type() == QEvent::ShowToParent && !FPlace.isValid() && receiver->inherits(FClassName))
            FPlace = static_cast<QWidget*>(receiver)->geometry();
        return false;
    }

private:
    const char* FClassName;
    QRect FPlace;
};

/// Opens the first card after login by the action, and closes it again.
void ExpectTheFirstCardOnScreen(CRunningProgram& program, const QString& action)
{
    const CFirstPlace firstCard("TInfoDocumentForm");
    program.Dialogs.Expect("TInfoDocumentForm", [&](QDialog& card) {
        ExpectWhollyOnScreen(card);
        firstCard.ExpectFramedOnScreen(card);
        ClickButton(card, "BtnCancel");
    });
    program.Run(action);
    program.Dialogs.WaitForAll();
}

/// Every label of the current page's filter shows its whole text and covers none of the boxes beside it.
void ExpectEveryFilterLabelShown(const QWidget& mainForm, const QStringList& expected)
{
    const auto* page = Find<QTabWidget>(&mainForm, "MainPages")->currentWidget();
    auto* panel = page->findChild<QWidget*>("ParamControls");
    ASSERT_TRUE(panel);
    QStringList captions;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(panel) || label->text().isEmpty())
            continue;
        captions << label->text();
        const QRect place(label->mapTo(panel, QPoint()), label->size());
        EXPECT_TRUE(panel->rect().contains(place))
            << label->text() << " at " << Text(place) << " in " << Text(panel->rect());
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text();
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->text();
        for (const QWidget* box : label->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (box->isVisibleTo(panel) && !qobject_cast<const QLabel*>(box)) {
                EXPECT_FALSE(label->geometry().intersects(box->geometry()))
                    << label->text() << " covers " << box->objectName();
            }
        }
    }
    for (const QString& caption : expected)
        EXPECT_TRUE(captions.contains(caption)) << caption << " among " << captions.join('|');
}

/// The edit shows the whole of its text, or of its placeholder while it is empty.
void ExpectWholeTextShown(const QLineEdit& edit)
{
    const QString text = edit.text().isEmpty() ? edit.placeholderText() : edit.text();
    ASSERT_FALSE(text.isEmpty()) << edit.objectName();
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    // Beside the frame, a line edit keeps a margin of two pixels on either side of its text.
    EXPECT_GE(edit.width(), edit.fontMetrics().horizontalAdvance(text) + 2 * frame + 4)
        << edit.objectName() << " clips " << text;
}

} // namespace

TEST(MainWindowOnSmallScreen, EveryWindowStaysWhollyOnTheScreen)
{
    CRunningProgram program(TTestData::Demo, {});
    program.Start({});
    program.Dialogs.ExpectFirst("LoginForm", [&](QDialog& form) {
        // The window behind the dialog gets its menus, tool bar and pages once the dialog has been painted.
        ASSERT_TRUE(WaitUntil([&] { return program.MainForm().findChild<QToolBar*>("MainToolBar"); }));
        ExpectWhollyOnScreen(program.MainForm());
        ExpectWhollyOnScreen(form);
        SubmitLogin(form, "operator", DemoPassword("operator"));
    });
    QCoreApplication::sendPostedEvents(&program.MainForm(), WM_DO_LOGIN);
    ASSERT_TRUE(program.MainForm().GetSession().IsActive());
    ExpectWhollyOnScreen(program.MainForm());

    program.Dialogs.ExpectChoice("Землеустрій");
    ExpectTheFirstCardOnScreen(program, "ActDocNew");

    // As a placement stored on a larger screen would come back.
    for (const auto& [key, value] : {std::pair{"Left", -300}, {"Top", 500}, {"Width", 1200}, {"Height", 700}})
        g_MemOptions->WriteInteger(program.MainForm().GetOptionsSection(), {}, key, value);
    program.MainForm().RestoreState();
    Idle();
    ExpectWhollyOnScreen(program.MainForm());
}

TEST(MainWindowOnSmallScreen, TheFirstViewCardAfterLoginShowsItsTitleBar)
{
    CRunningProgram program(TTestData::Demo, {});
    program.Start({});
    program.Dialogs.ExpectFirst("LoginForm",
                                [&](QDialog& form) { SubmitLogin(form, "operator", DemoPassword("operator")); });
    QCoreApplication::sendPostedEvents(&program.MainForm(), WM_DO_LOGIN);
    ASSERT_TRUE(program.MainForm().GetSession().IsActive());
    QWidget* run = Find(program.MainForm().FindModule<CDocumentsModule>()->FrameDocuments, "ExecuteBtn");
    ASSERT_TRUE(WaitUntil([&] { return run->isVisible(); }));
    Click(run);
    ExpectTheFirstCardOnScreen(program, "ActDocView");
}

TEST(MainWindowOnSmallScreen, TheFilterKeepsEveryLabelAtTheNarrowestWidth)
{
    const QStringList captions = {
        "Виконавець", "Вид робіт", "Стан договору", "Текст:", "Сума,грн  від", "Початок дії з", "Закінчення дії з"};
    CRunningProgram program(TTestData::Demo, "operator");
    QWidget& window = program.MainForm();
    ExpectEveryFilterLabelShown(window, captions);
    window.resize(window.minimumWidth(), window.height());
    Idle();
    EXPECT_LE(window.frameGeometry().width(), window.screen()->availableGeometry().width());
    ExpectEveryFilterLabelShown(window, captions);
}

TEST(MainWindowOnSmallScreen, TheActionLogShowsWhatItIsFilteredBy)
{
    CRunningProgram program(TTestData::Demo, "admin");
    TMorvekMainForm& window = program.MainForm();
    window.ActivateTab(MainTab::ActionLog);
    window.resize(window.minimumWidth(), window.height());
    Idle();
    const auto* kind = Find<QComboBox>(Find<QTabWidget>(&window, "MainPages")->currentWidget(), "SelectKindCombo");
    EXPECT_GE(kind->width(), kind->sizeHint().width()) << kind->currentText();
    ExpectEveryFilterLabelShown(window, {"Дія", "Період з", "по"});
}

TEST(MainWindowOnSmallScreen, TheCardShowsTheWholeNumberOrWhatStandsForIt)
{
    CRunningProgram program(TTestData::Demo, "operator");
    const auto expectWholeNumber = [&](const QString& action) {
        program.Dialogs.Expect("TInfoDocumentForm", [&](QDialog& card) {
            ExpectWholeTextShown(*Find<QLineEdit>(&card, "DocNumberEdit"));
            ClickButton(card, "BtnCancel");
        });
        program.Run(action);
        program.Dialogs.WaitForAll();
    };
    program.Dialogs.ExpectChoice("Землеустрій");
    expectWholeNumber("ActDocNew");
    Click(Find(program.MainForm().FindModule<CDocumentsModule>()->FrameDocuments, "ExecuteBtn"));
    expectWholeNumber("ActDocView");
}
