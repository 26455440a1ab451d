/*
 * Adds, renames, hides and removes the persons of a contract in an open card, and checks that the
 * party tabs and the card's dbCustomers stay in step. Tabs reads the widgets and Names reads the
 * data, each into one string, so a single comparison covers order, side and name. Typing and the
 * delete button act on the current page, so the right tab has to be current first.
 */
#include "CardSaving.h"
#include "support/drafts/Drafts.h"

#include <QTabBar>
#include <QTabWidget>

namespace {

class CardParties : public CardSaving {
protected:
    static QTabWidget& Pages(QWidget& card) { return *Find<QTabWidget>(&card, "CustomerPages"); }

    /// The captions of the tabs that are shown, each with the name its frame shows.
    static QString Tabs(QWidget& card)
    {
        QStringList tabs;
        QTabWidget& pages = Pages(card);
        // Pages that are hidden or have no caption are skipped, so the result holds just the
        // persons on show, in tab order.
        for (int index = 0; index < pages.count(); ++index) {
            if (pages.isTabVisible(index) && !pages.tabText(index).isEmpty())
                tabs << pages.tabText(index) + ":" + TextOf(*pages.widget(index), "CustNameEdit");
        }
        return tabs.join(' ');
    }

    static QString Names(const std::vector<CDBCustomer>& parties)
    {
        QStringList names;
        // The side's number goes before the name, so a person filed under the wrong side shows up
        // as well: "1:Перший 2:Третій".
        for (const CDBCustomer& party : parties)
            names << QString::number(party.cust_side) + ":" + party.cust_name;
        return names.join(' ');
    }

    static void TypeName(QWidget& card, const QString& name)
    {
        Enter(*Pages(card).currentWidget(), "CustNameEdit", name);
    }
};

} // namespace

TEST_F(CardParties, EveryTabStaysWithItsPersonWhilePersonsComeAndGo)
{
    Dialogs.ExpectChoice("Землеустрій");
    RunCard(Dialogs, DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
        TypeName(card, "Перший");
        Click(Find(&card, "ThreeSidesChk"));
        TypeName(card, "Третій");
        EXPECT_EQ(Tabs(card), "Друга сторона:Перший Третя сторона:Третій");

        // The new customer goes in front of the third party, whose frame must follow it in the list.
        ClickTab(Find(&card, "AddCustomerTab1"));
        TypeName(card, "Другий");
        EXPECT_EQ(Names(card.dbCustomers), "1:Перший 1:Другий 2:Третій");
        EXPECT_EQ(Tabs(card), "Друга сторона:Перший Друга сторона(2):Другий Третя сторона:Третій");
        ClickTab(Find(&card, "CustomerTab2"));
        TypeName(card, "Третя особа");
        EXPECT_EQ(Names(card.dbCustomers), "1:Перший 1:Другий 2:Третя особа");

        // Unticking hides the third party's tab and changes the captions of the others; ticking
        // again must bring back the name last typed, not an empty person.
        Click(Find(&card, "ThreeSidesChk"));
        EXPECT_EQ(Tabs(card), "Замовник:Перший Замовник(2):Другий");
        Click(Find(&card, "ThreeSidesChk"));
        EXPECT_EQ(Names(card.dbCustomers), "1:Перший 1:Другий 2:Третя особа") << "comes back as it was typed";

        // With the first person gone the second moves up, so its caption loses the "(2)" while its
        // frame keeps showing the same name.
        ClickTab(Find(&card, "CustomerTab1"));
        Dialogs.ExpectMessage("Ви напевне бажаєте видалити цю особу?", IDYES);
        Press(&card, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(Names(card.dbCustomers), "1:Другий 2:Третя особа");
        EXPECT_EQ(Tabs(card), "Друга сторона:Другий Третя сторона:Третя особа");
        CancelChanges(card, Dialogs);
    });
}

TEST_F(CardParties, TheOnlyPersonOfASideIsEmptiedAndARemovedOnesRowIsReused)
{
    CDocumentDraft contract = NewContract();
    contract.dbCustomers.push_back(LegalPerson("Другий"));
    const int id = Store(contract).dc_id;
    // Ordered by cust_index, so ids[0] is the row of the first person and ids[1] that of the
    // second.
    const QStringList ids = SqlRows("select cust_id from customers order by cust_index");

    RunCard(Dialogs, id, DEM_Edit, [&](TInfoDocumentForm& card) {
        ClickTab(Find(&card, "CustomerTab1_2"));
        Dialogs.ExpectMessage("видалити цю особу", IDYES);
        ClickButton(*Pages(card).currentWidget(), "DelCustomerButton");
        // The first deletion removed the second person. This one meets the only person left on the
        // side, who stays in the list with the same id but is emptied.
        Dialogs.ExpectMessage("видалити цю особу", IDYES);
        ClickButton(*Pages(card).currentWidget(), "DelCustomerButton");
        ASSERT_EQ(card.dbCustomers.size(), 1u);
        // The id and the name are joined, so equality with the bare id also proves that the name
        // is empty.
        EXPECT_EQ(QString::number(card.dbCustomers[0].cust_id) + card.dbCustomers[0].cust_name, ids[0]);
        EXPECT_EQ(card.dbCustomers[0].cust_kind, DB_PERSON_KIND_LEGAL);

        // The person added now takes over the id of the one removed, ids[1], rather than starting
        // without a row.
        ClickTab(Find(&card, "AddCustomerTab1"));
        EXPECT_EQ(QString::number(card.dbCustomers[1].cust_id), ids[1]);
        CancelChanges(card, Dialogs);
    });

    Program.LogIn("viewer");
    RunCard(Dialogs, Store(NewContract()).dc_id, DEM_View, [&](TInfoDocumentForm& card) {
        EXPECT_FALSE(Pages(card).tabBar()->isVisible()) << "one person needs no tab";
        EXPECT_FALSE(Find(&card, "ThreeSidesChk")->isVisible());
        ClickButton(card, "BtnCancel");
    });
}
