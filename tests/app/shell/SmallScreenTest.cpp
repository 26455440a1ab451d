#include "Common/options/Options.h"
#include "Controls/grid/DBGridExt.h"
#include "app/documents/list/MorvekFramDocuments.h"
#include "app/shell/modules/DocumentsModule.h"
#include "app/shell/session/MainSession.h"
#include "support/card/TestCard.h"
#include "support/input/Desktop.h"
#include "support/shell/RunningProgram.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

// At twice the scale on 1366 x 768 pixels: 683 x 384, less than the main window asks for.

namespace {

QString Text(const QRect& rect)
{
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

/// The screen's room for windows, in its own pixels.
QRect ServerRoom(const QWidget& window)
{
    const QRect room = window.screen()->availableGeometry();
    const qreal ratio = window.devicePixelRatio();
    return {QPoint(qRound(room.x() * ratio), qRound(room.y() * ratio)), room.size() * ratio};
}

/// The window manager tells the frame once it has framed the window, and its place and size apart from that. Judged
/// by the X server's own frame, in its pixels, since Qt may keep one that it measured while the window was framed.
void ExpectWhollyOnScreen(const QWidget& window)
{
    std::optional<CServerFrame> framed;
    ASSERT_TRUE(WaitUntil([&] { return (framed = ServerFrameOf(window)).has_value(); }))
        << window.objectName() << " got no frame";
    EXPECT_TRUE(ServerRoom(window).contains(framed->Frame))
        << window.objectName() << " at " << Text(framed->Frame) << " on " << Text(ServerRoom(window));
}

/// Where the first window of a class stood as it was handed to the window manager, which had not told its frame.
class CFirstPlace : public QObject {
public:
    explicit CFirstPlace(const char* className) : FClassName(className) { qApp->installEventFilter(this); }

    /// On the screen, had the window been framed as it is now.
    void ExpectFramedOnScreen(const QWidget& window) const
    {
        ASSERT_TRUE(FPlace.isValid()) << FClassName << " was never shown";
        std::optional<CServerFrame> framed;
        ASSERT_TRUE(WaitUntil([&] { return (framed = ServerFrameOf(window)).has_value(); })) << FClassName;
        const qreal ratio = window.devicePixelRatio();
        const QRect place(QPoint(qRound(FPlace.x() * ratio), qRound(FPlace.y() * ratio)), FPlace.size() * ratio);
        const QRect room = ServerRoom(window);
        EXPECT_TRUE(room.contains(place.marginsAdded(framed->Extents)))
            << FClassName << " first at " << Text(place.marginsAdded(framed->Extents)) << " on " << Text(room);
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

/// The place of the widget in the viewport of the scroll box around it.
QRect PlaceIn(const QScrollArea& box, const QWidget& widget)
{
    return {widget.mapTo(box.viewport(), QPoint()), widget.size()};
}

/// After a check, the control that it points to has the focus, and is in sight with the caption that names it: its
/// start at least, when it is wider than the page.
void ExpectInSightWithCaption(const QWidget& card, const QWidget* control, const QString& caption)
{
    const QString name = control->objectName();
    ASSERT_TRUE(control == card.focusWidget() || control->isAncestorOf(card.focusWidget())) << name;
    const auto* box = Find(&card, "GeneralTabSheet")->findChild<QScrollArea*>();
    ASSERT_TRUE(box);
    const QRect room = box->viewport()->rect();
    const QRect place = PlaceIn(*box, *control);
    EXPECT_TRUE(room.contains(
        QRect(place.topLeft(), QSize(std::min(place.width(), room.right() - place.left()), place.height()))))
        << name << " at " << Text(place) << " in " << Text(room);
    const QWidget* label = nullptr;
    for (const QWidget* candidate : box->viewport()->findChildren<QWidget*>()) {
        const QVariant text = candidate->property("text");
        const QRect at = PlaceIn(*box, *candidate);
        // The nearest of that text before the control on its line.
        if (text.toString() == caption && candidate->isVisible() && at.right() < place.left() &&
            at.center().y() > place.top() && at.center().y() < place.bottom() &&
            (!label || at.right() > PlaceIn(*box, *label).right()))
            label = candidate;
    }
    ASSERT_TRUE(label) << caption;
    EXPECT_TRUE(room.contains(PlaceIn(*box, *label)))
        << caption << " at " << Text(PlaceIn(*box, *label)) << " in " << Text(room);
    // The labels of the page's own lines, at its left edge, stay whole whenever a good start of the control fits
    // beside them.
    const int across = box->horizontalScrollBar()->value();
    if (place.left() + across + room.width() / 4 <= room.right()) {
        EXPECT_EQ(across, 0) << name << " at " << Text(place) << " in " << Text(room);
    }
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

TEST(MainWindowOnSmallScreen, TheListKeepsRoomForSixRowsBelowItsFilter)
{
    CRunningProgram program(TTestData::Demo, "operator");
    program.Run("ActExecute");
    Idle();
    const auto* grid = program.MainForm().FindModule<CDocumentsModule>()->FrameDocuments->DBGrid;
    const int rows = grid->viewport()->height() / grid->verticalHeader()->defaultSectionSize();
    EXPECT_GE(rows, 6);
    KeepPicture(&program.MainForm(), "contract-list-200");
}

TEST(MainWindowOnSmallScreen, EveryToolButtonStaysOnTheBar)
{
    for (const QString login : {"operator", "admin"}) {
        CRunningProgram program(TTestData::Demo, login);
        const auto* bar = Find<QToolBar>(&program.MainForm(), "MainToolBar");
        Idle();
        for (QAction* action : bar->actions()) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            const QWidget* button = bar->widgetForAction(action);
            EXPECT_TRUE(button->isVisible() && bar->rect().contains(button->geometry()))
                << login << ": " << action->objectName() << " behind the extension";
        }
        EXPECT_FALSE(bar->findChild<QToolButton*>("qt_toolbar_ext_button")->isVisible()) << login;
        KeepPicture(&program.MainForm(), "tool-bar-200-" + login);
    }
}

TEST(MainWindowOnSmallScreen, EveryCommandsHintReadsWhole)
{
    CRunningProgram program(TTestData::Demo, "admin");
    QWidget& window = program.MainForm();
    const auto* panel = Find<QLabel>(&window, "CurrentValuePanel");
    const QString value = panel->text();
    int hints = 0;
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (action->statusTip().isEmpty())
            continue;
        ++hints;
        QStatusTipEvent hint(action->statusTip());
        QApplication::sendEvent(&window, &hint);
        Idle();
        EXPECT_EQ(panel->text(), action->statusTip());
        EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(action->statusTip()))
            << action->statusTip();
    }
    EXPECT_GT(hints, 20);
    QStatusTipEvent none({});
    QApplication::sendEvent(&window, &none);
    Idle();
    EXPECT_EQ(panel->text(), value);
    EXPECT_TRUE(Find(&window, "SessionPanel")->isVisible());
}

TEST(MainWindowOnSmallScreen, ACheckShowsTheFieldItPointsToWithItsCaption)
{
    // By turns at the right end of the page and at its left edge, on lines of the page and of the party: a check
    // starts from where the one before left the page.
    const std::pair<const char*, const char*> cases[] = {
        {"DocTermDaysEdit", "на"},
        {"CustTaxPayerCombo", "Вид платника податку"},
        {"CustBankCodeEdit", "МФО"},
        // A line-wide field that starts past the middle of the page, right of the party's own labels.
        {"CustNameEdit", "Замовник"},
        {"CustPersonPostEdit", "Посада"},
        {"CustAuthorizationCombo", "Діє на підставі"},
    };
    CRunningProgram program(TTestData::Firm, "admin");
    program.Dialogs.ExpectChoice("Землеустрій");
    program.Dialogs.Expect<TInfoDocumentForm>([&](auto& card) {
        FillContract(card, program.Dialogs);
        for (const auto& [name, caption] : cases) {
            // The party in front, of the frames of all parties.
            QWidget& root = QString(name).startsWith("Cust")
                                ? *Find<QTabWidget>(&card, "CustomerPages")->currentWidget()
                                : static_cast<QWidget&>(card);
            const QString text = TextOf(root, name);
            Enter(root, name, "");
            program.Dialogs.ExpectMessage();
            ClickButton(card, "BtnOk");
            ExpectInSightWithCaption(card, Find(&root, name), caption);
            KeepPicture(&card, QString("check-200-") + name);
            Enter(root, name, text);
        }
        CancelChanges(card, program.Dialogs);
    });
    program.Run("ActDocNew");
    program.Dialogs.WaitForAll();
}

TEST(MainWindowOnSmallScreen, TheEDocumentsPreviewShowsEveryTabWhole)
{
    CRunningProgram program(TTestData::Demo, "operator");
    // As an operator who widened the list on a larger screen would have it.
    g_MemOptions->WriteInteger("InfoDocumentForm", "EDocsLayout", "GridPanelWidth", 600);
    program.Dialogs.ExpectChoice("Землеустрій");
    program.Dialogs.Expect("TInfoDocumentForm", [&](QDialog& card) {
        ClickTab(Find(&card, "EDocsTabSheet"));
        const auto* tabs = Find<QTabWidget>(&card, "EDocViewPageControl")->tabBar();
        ASSERT_EQ(tabs->count(), 2);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(tab)))
                << tabs->tabText(tab) << " at " << Text(tabs->tabRect(tab)) << " in " << Text(tabs->rect());
        }
        KeepPicture(&card, "edocuments-200");
        ClickButton(card, "BtnCancel");
    });
    program.Run("ActDocNew");
    program.Dialogs.WaitForAll();
}
