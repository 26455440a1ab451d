/*
 * Drives the document card by keyboard and mouse: pickers opened from a party's fields, arrow and
 * End keys on the party tabs, Ctrl+Insert on two pages, a dragged splitter and the Tab order. Each
 * test stores a contract, opens it through RunCard and closes the card inside the callback.
 * Answers to dialogs are queued in Dialogs before the key or click that raises them.
 */
#include "CardSaving.h"
#include "support/drafts/Drafts.h"

#include <QApplication>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using CardKeys = CardSaving;

QWidget* CurrentFrameControl(QWidget& card, const QString& name)
{
    // Searches the current page only, because the party pages hold controls of the same names and
    // a search from the card could return another party's.
    return Find(Find<QTabWidget>(&card, "CustomerPages")->currentWidget(), name);
}

} // namespace

TEST_F(CardKeys, OpenThePickersAndMoveAmongThePersons)
{
    CDocumentDraft contract = NewContract();
    contract.dbCustomers.push_back(LegalPerson("Другий"));
    const int id = Store(contract).dc_id;
    RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        QTabWidget& pages = *Find<QTabWidget>(&card, "CustomerPages");
        Dialogs.ExpectAndClick("SelectCustomerForm", "CancelBtn");
        Press(CurrentFrameControl(card, "CustNameEdit"), Qt::Key_Down, Qt::ControlModifier);
        Dialogs.ExpectAndClick("SelectBankForm", "CancelBtn");
        Press(CurrentFrameControl(card, "CustBankCodeEdit"), Qt::Key_Up, Qt::AltModifier);

        // Right from the second person skips the add tab and wraps to the first, and End stops at
        // the last person. Reaching the add tab by keys must not create a person, which the count
        // of 2 further down confirms.
        pages.tabBar()->setFocus();
        Press(pages.tabBar(), Qt::Key_Right);
        EXPECT_EQ(pages.currentWidget()->objectName(), "CustomerTab1_2");
        Press(pages.tabBar(), Qt::Key_Right);
        EXPECT_EQ(pages.currentWidget()->objectName(), "CustomerTab1") << "past the add tab, round to the first";
        Press(pages.tabBar(), Qt::Key_End);
        EXPECT_EQ(pages.currentWidget()->objectName(), "CustomerTab1_2");

        TurnTo(card, "EDocsTabSheet");
        // One key press meets both answers: an empty file choice, then the e-document form, which
        // is cancelled.
        Dialogs.ExpectFile({});
        Dialogs.ExpectAndClick("InfoEDocumentForm", "BtnCancel");
        Press(&card, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(card.dbCustomers.size(), 2u) << "on the e-documents page the key adds an e-document";
        TurnTo(card, "GeneralTabSheet");
        Press(&card, Qt::Key_Insert, Qt::ControlModifier);
        EXPECT_EQ(card.dbCustomers.size(), 3u);
        CancelChanges(card, Dialogs);
    });
}

TEST_F(CardKeys, TheEDocumentsListKeepsItsWidthFromCardToCard)
{
    const int id = Store(NewContract()).dc_id;
    RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        QSplitter* splitter = Find<QSplitter>(&card, "EDocsSplitter");
        // Dragged as the operator would, so that the splitter reports the move.
        QSplitterHandle* handle = splitter->handle(1);
        const QPoint grip = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        // Mouse positions are relative to the handle, so the target is the grip plus the distance
        // still to go. A handle at x=300 is moved by 130 and ends at 430, the left panel's width
        // expected in the second card.
        QTest::mouseMove(handle, grip + QPoint(430 - handle->x(), 0));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(430 - handle->x(), 0));
        ClickButton(card, "BtnCancel");
    });
    RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        TurnTo(card, "EDocsTabSheet");
        EXPECT_EQ(Find(&card, "EDocsLeftPanel")->width(), 430);
        ClickButton(card, "BtnCancel");
    });
}

TEST_F(CardKeys, TabLeavesTheSignerForTheContractsPartyOfAnAgreement)
{
    const int id = Store(NewContract()).dc_id;
    RunCard(Dialogs, id, DEM_New_Addition, [&](TInfoDocumentForm& card) {
        Dialogs.ExpectChoice("Бондаренко");
        ClickButton(card, "OrderSelBtn");
        // The party pages show no tabs here, so there is no tab bar to stop at.
        Press(Find(&card, "OrderViewBtn"), Qt::Key_Tab);
        EXPECT_TRUE(HasFocus(CurrentFrameControl(card, "CustKindCombo")));
        Press(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_TRUE(HasFocus(Find(&card, "OrderViewBtn")));
        CancelChanges(card, Dialogs);
    });
}
