/*
 * Checks the form that edits one party of a contract, and the pickers that fill it from the bank
 * directory or from parties of earlier contracts. The frame works on a CDBCustomer through its
 * Customer pointer: ShowCustomer puts the record into the controls, edits go back into it, and
 * StoreCustomer writes what is shown. Picker tests pass a callback that acts in the open dialog
 * and closes it; the test then looks at the party, which a cancelled picker must leave as it was.
 */
#include "ReferenceFixture.h"

#include "app/data/Caches.h"
#include "app/data/Constants.h"
#include "app/reference/parties/AWFramCustomer.h"
#include "app/reference/parties/CustomerRoutines.h"
#include "platform/ui/Action.h"
#include "platform/ui/Hints.h"

#include <QApplication>
#include <QTimer>

namespace {

void AwaitFilter(const QDialog& picker)
{
    // Rows are filtered when the picker's timer runs out, so they must not be read earlier. A
    // failed ASSERT ends only this function, not the calling test.
    ASSERT_TRUE(WaitUntil([&] { return !Find<QTimer>(&picker, "Timer")->isActive(); }));
}

class PartyFrame : public CReferenceTest {
protected:
    PartyFrame()
    {
        // A recognisable id and side, so that a test can show that a pick leaves them alone. The
        // record has to be attached before ShowCustomer reads it.
        Party.cust_id = 77;
        Party.cust_side = DB_CUST_SIDE_THIRD;
        Frame.Customer = &Party;
        Frame.ShowCustomer();
        Activate(&Frame);
    }

    // Declared before Frame, which keeps a pointer to it, so that it is destroyed after the frame.
    CDBCustomer Party;
    TAWFrameCustomer Frame;
};

class PartyPicker : public PartyFrame {
protected:
    PartyPicker()
    {
        // Contracts of the head office, a branch and the branch's office (deleted), and an agreement.
        Sql("insert into documents (dc_id, dc_kind, dc_state, dc_of_id_curr, dc_u_id) "
            "values (1, 1, 2, 1, 1), (2, 1, 2, 2, 1), (3, 1, 5, 4, 1), (4, 2, 2, 1, 1)");
        // Rows 1 and 2 differ only in an empty against a null passport and must merge. Row 4 has
        // the same name in capitals but another address and code, so it stays apart. Row 5 has no
        // name and row 6 belongs to the agreement, so neither is offered. Row 3 comes from the
        // deleted contract and is still offered. Three parties remain.
        Sql("insert into customers (cust_id, cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_address, "
            "cust_code, cust_code_tax, cust_passport, cust_passport_date, cust_phone) values "
            "(1, 1, 1, 0, 2, 'ТОВ Явір', 'Київ', '111', '222', '', null, '044'),"
            "(2, 2, 1, 0, 2, 'ТОВ Явір', 'Київ', '111', '222', null, null, '044'),"
            "(3, 3, 1, 0, 1, 'Лук''яненко', 'Львів', '333', '999', 'КА 1', '2001-02-03', repeat('7', 1500)),"
            "(4, 3, 2, 0, 2, 'ТОВ ЯВІР', 'Одеса', '444', '', '', null, ''),"
            "(5, 1, 2, 0, 2, '', 'Без назви', '555', '', '', null, ''),"
            "(6, 4, 1, 0, 2, 'З угоди', 'Київ', '666', '', '', null, '')");
    }

    void Open(const std::function<void(QDialog&)>& answer)
    {
        // Registered before the click, which returns only once the picker has been closed.
        Dialogs.Expect("SelectCustomerForm", answer);
        ClickButton(Frame, "CustSelectBtn");
    }

    static QString Sorted(const QDialog& picker, const QString& field)
    {
        // For checks in which the order of rows does not matter. The list is split at commas, so
        // the field's values must not contain any.
        QStringList texts = Listed(picker, field).split(',');
        texts.sort();
        return texts.join(',');
    }
};

TEST_F(PartyFrame, EveryFieldShowsAndStoresItsOwnColumn)
{
    const std::pair<const char*, QString CDBCustomer::*> fields[] = {
        {"CustNameEdit", &CDBCustomer::cust_name},
        {"CustAddrEdit", &CDBCustomer::cust_address},
        {"CustCodeEdit", &CDBCustomer::cust_code},
        {"CustPaspNumberEdit", &CDBCustomer::cust_passport},
        {"CustTaxPayerCombo", &CDBCustomer::cust_tax_payer},
        {"CustPersonFullEdit", &CDBCustomer::cust_person_full},
        {"CustPersonNameEdit", &CDBCustomer::cust_person_name},
        {"CustPersonPostEdit", &CDBCustomer::cust_person_post},
        {"CustAuthorizationCombo", &CDBCustomer::cust_authorization},
        {"CustBankAccountNumberEdit", &CDBCustomer::cust_bank_account},
        {"CustBankNameEdit", &CDBCustomer::cust_bank_name},
        {"CustBankCodeEdit", &CDBCustomer::cust_bank_code},
        {"CustPhoneEdit", &CDBCustomer::cust_phone},
        {"CustContactEdit", &CDBCustomer::cust_contact},
        {"CustEmailEdit", &CDBCustomer::cust_email},
        {"CustMailAddressEdit", &CDBCustomer::cust_mail_address},
        {"CustPaspAuthorityEdit", &CDBCustomer::cust_passport_authority}};
    // In this order Tab visits them, past the two buttons.
    Focus(Frame.GetFirstControl());
    int number = 0;
    // The text goes to whatever has the focus and the Tab at its end moves on, so a control out of
    // order puts its number into the wrong column. The spaces around the number must be trimmed.
    // Comparing with the copy taken before shows that CustomersDiffer notices each of these
    // columns.
    for (const auto& [control, member] : fields) {
        const CDBCustomer before = Party;
        Type(&Frame, QString(" %1 \t").arg(++number));
        EXPECT_EQ(Party.*member, QString::number(number)) << control;
        EXPECT_TRUE(CustomersDiffer(before, Party)) << control;
        if (qobject_cast<QPushButton*>(Frame.focusWidget()))
            Type(&Frame, "\t");
    }

    CDBCustomer other = Party;
    other.cust_id = 78;
    other.cust_passport_date = EncodeDate(2001, 2, 3);
    TAWFrameCustomer second;
    second.Customer = &other;
    second.ShowCustomer();
    // The second frame shows one record and stores into another, so a column that either step
    // missed would leave the two different. The ids 77 and 78 still differ, which CustomersDiffer
    // must ignore.
    second.Customer = &Party;
    second.StoreCustomer();
    EXPECT_FALSE(CustomersDiffer(Party, other));
    // The numbers show which field stands where: e-mail (15) comes before contact (14), for
    // example. The gap after 3 is the tax code, which the table does not fill, and "?" stands for
    // a kind that is not set.
    EXPECT_EQ(CustomerToText(Party), "1;2;4;17;03.02.2001;3;;5;6;7;8;9;10;11;12;13;15;14;16;?");
}

TEST_F(PartyFrame, FollowsTheKindAndCountsOnlyWhatIsInSight)
{
    Party.cust_kind = 3;
    Party.cust_passport = "КА 1";
    Party.cust_authorization = " ";
    Frame.ShowCustomer();
    // Kind 3 is not one the frame offers, so showing the record resets it to null. The passport is
    // in sight in this state and keeps the party from being empty.
    EXPECT_EQ(Party.cust_kind, DB_NULL_INT);
    EXPECT_EQ(TextOf(Frame, "CustCodeLabel"), "Код");
    EXPECT_FALSE(Frame.IsEmpty());

    Choose(Frame.CustKindCombo, "Юридична особа");
    EXPECT_EQ(TextOf(Frame, "CustCodeLabel"), "Код ЄДРПОУ");
    EXPECT_EQ(Frame.CustAuthorizationCombo->Items.GetTexts(), QStringList{"Статуту"});
    // For a legal entity neither the passport, now out of sight, nor an authorization made of a
    // space counts as content.
    EXPECT_TRUE(Frame.IsEmpty());
    Type(Frame.CustCodeTaxEdit, "12");
    Frame.StoreCustomer();
    // Hiding the passport does not erase it: "КА 1" is still in the record, followed here by the
    // tax code "12".
    EXPECT_EQ(Party.cust_passport + Party.cust_code_tax, "КА 112");
    KeepPicture(&Frame, "party-frame");

    Choose(Frame.CustKindCombo, "Фізична особа");
    Frame.CustPaspNumberEdit->Clear();
    // The tax code typed for the legal entity does not count for an individual. A passport date
    // alone does, and it reaches the record without a call to StoreCustomer.
    EXPECT_TRUE(Frame.IsEmpty());
    Frame.CustPaspDatePicker->SetDate(Date());
    EXPECT_FALSE(Frame.IsEmpty());
    EXPECT_EQ(Party.cust_passport_date, Date());
    EXPECT_TRUE(GetHint(Frame.CustPersonPostEdit).endsWith("фізичної особи\nЗразок: Адвокат"));

    Frame.SetReadOnly(true);
    // Typing must have no effect now; the two selection buttons and the hint with its sample
    // disappear as well.
    Type(Frame.CustNameEdit, "ні");
    EXPECT_EQ(Party.cust_name, "");
    EXPECT_FALSE(IsShown(Frame, "CustSelectBtn") || IsShown(Frame, "CustBankSelButton"));
    EXPECT_EQ(GetHint(Frame.CustPersonPostEdit), "");
}

TEST_F(PartyFrame, TakesABankFromTheDirectoryOrAsTyped)
{
    // Returns what the party holds after the picker has closed, as name|code.
    const auto pick = [&](const std::function<void(QDialog&)>& answer) {
        Dialogs.Expect("SelectBankForm", answer);
        ClickButton(Frame, "CustBankSelButton");
        return Party.cust_bank_name + '|' + Party.cust_bank_code;
    };
    const auto secondMatch = [](QDialog& picker) {
        EXPECT_EQ(Listed(picker, "bnk_id"), "1,2,3,4,5,6,7,8");
        Type(&picker, "СЬКИЙ");
        AwaitFilter(picker);
        EXPECT_EQ(Listed(picker, "bnk_id"), "4,7,8");
        KeepPicture(&picker, "bank-picker-filtered");
        // Plain Enter leaves the picker open: Ctrl+Down can still move to another match, which
        // Ctrl+Enter takes.
        Press(&picker, Qt::Key_Return);
        Press(&picker, Qt::Key_Down, Qt::ControlModifier);
        Press(&picker, Qt::Key_Return, Qt::ControlModifier);
    };
    EXPECT_EQ(pick(secondMatch), "АТ «Слобожанський ощадний банк»|395744");
    const auto cancel = [](QDialog& picker) {
        Type(&picker, "інший");
        Press(&picker, Qt::Key_Escape);
    };
    // Escape drops the typed text, and the bank chosen before stays.
    EXPECT_EQ(pick(cancel), "АТ «Слобожанський ощадний банк»|395744");
    // Ctrl+Enter does not wait for the filter, and does not choose from rows that no longer match.
    const auto typed = [](QDialog& picker) {
        Type(&picker, " Новий банк ");
        Press(&picker, Qt::Key_Return, Qt::ControlModifier);
    };
    // The typed name is trimmed. No code was typed, so the one from the earlier choice remains.
    EXPECT_EQ(pick(typed), "Новий банк|395744");

    // With no banks loaded the button must give the message and open no picker.
    Banks.clear();
    Dialogs.ExpectMessage("Даних по банках не знайдено");
    ClickButton(Frame, "CustBankSelButton");
}

TEST_F(PartyPicker, MergesEqualPartiesAndFiltersThem)
{
    Open([&](QDialog& picker) {
        EXPECT_EQ(Sorted(picker, "cust_name"), "Лук'яненко,ТОВ ЯВІР,ТОВ Явір");
        // "явір" finds both spellings, and Київ comes once because its two rows were merged. The
        // code field also searches the tax code, but only for legal entities: "22" finds 222,
        // while "99" does not find the individual's 999.
        const std::tuple<const char*, const char*, const char*> cases[] = {{"CustNameEdit", "явір", "Київ,Одеса"},
                                                                           {"CustNameEdit", "к'я", "Львів"},
                                                                           {"CustAddrEdit", "ДЕС", "Одеса"},
                                                                           {"CustCodeEdit", "11", "Київ"},
                                                                           {"CustCodeEdit", "22", "Київ"},
                                                                           {"CustCodeEdit", "33", "Львів"},
                                                                           {"CustCodeEdit", "99", ""},
                                                                           {"CustPaspEdit", "ка", "Львів"}};
        for (const auto& [field, text, addresses] : cases) {
            Enter(picker, field, text);
            // Restarting with no delay saves waiting out the usual pause for each case.
            Find<QTimer>(&picker, "Timer")->start(0);
            AwaitFilter(picker);
            EXPECT_EQ(Sorted(picker, "cust_address"), addresses) << text;
            // Emptied so that the next case is filtered by its own text alone.
            Enter(picker, field, "");
        }
        Choose(Find<QComboBox>(&picker, "CustKindCombo"), "Юридична особа");
        auto* grid = Find<TDBGridExt>(&picker, "CustGrid");
        for (const auto& [field, text] : {std::pair("CustNameEdit", "Я'"), std::pair("CustAddrEdit", "а"),
                                          std::pair("CustCodeEdit", "1"), std::pair("CustPaspEdit", "К")})
            Enter(picker, field, text);
        AwaitFilter(picker);
        // All the conditions have to hold together, so the two code columns need their brackets.
        // The apostrophe typed in the name is doubled; otherwise it would end the quoted text.
        EXPECT_EQ(grid->GetDataSet()->GetFilter(),
                  "cust_kind_id = 2 and cust_name like '%Я''%' and cust_address like '%а%' and "
                  "(cust_edrpou like '%1%' or cust_code_tax like '%1%') and cust_passport like '%К%'");
        for (const char* field : {"CustNameEdit", "CustAddrEdit", "CustCodeEdit", "CustPaspEdit"})
            Enter(picker, field, "");
        AwaitFilter(picker);
        // Row -1 is the header. The second click reverses the sorting, so Одеса comes before Київ.
        // The kind is still set, which keeps the individual out.
        ClickCell(grid, 2, -1);
        ClickCell(grid, 2, -1);
        EXPECT_EQ(Listed(picker, "cust_address"), "Одеса,Київ");
        KeepPicture(&picker, "party-picker");
        ClickButton(picker, "CancelBtn");
    });
    EXPECT_TRUE(Frame.IsEmpty());
}

TEST_F(PartyPicker, ShowsThePartyKindsWholeInAWideFont)
{
    const QFont usual = QApplication::font("TDBGrid");
    // The font applies to the whole process, so it is put back on any way out of the test. The
    // guard refers to the saved font, which is why that is declared first.
    const CScopeExit restore([&] { QApplication::setFont(usual, "TDBGrid"); });
    QApplication::setFont(QFont("Liberation Sans", 15), "TDBGrid");
    Open([](QDialog& picker) {
        const TColumn& kinds = *Find<TDBGridExt>(&picker, "CustGrid")->ColumnByFieldName("cust_kind");
        EXPECT_TRUE(ShowsWhole(kinds, "Юридична особа") && ShowsWhole(kinds, "Фізична особа"));
        ClickButton(picker, "CancelBtn");
    });
}

TEST_F(PartyPicker, CopiesTheChoiceOrTheTypedValuesIntoTheParty)
{
    Type(Frame.CustNameEdit, " лук ");
    Open([](QDialog& picker) {
        auto* grid = Find<TDBGridExt>(&picker, "CustGrid");
        const QPoint cell = CellCentre(grid, 1, 0);
        // DoubleClick takes a point in the viewport, but the cell's centre is given in the grid's
        // own coordinates; unmapped, the click would be off by the header and frame.
        DoubleClick(grid, grid->viewport()->mapFrom(grid, cell));
    });
    // The phone of 1500 digits must arrive whole, and the tax code is copied although the picker
    // does not search it for individuals.
    EXPECT_EQ(CustomerToText(Party),
              "Лук'яненко;Львів;КА 1;;03.02.2001;333;999;;;;;;;;;" + QString(1500, '7') + ";;;;Фіз.особа");
    // Only the party's details are copied: it keeps its own id and side and does not take over the
    // contract number of the row it came from.
    EXPECT_EQ(std::pair(Party.cust_id, Party.cust_side), std::pair(77, DB_CUST_SIDE_THIRD));
    EXPECT_EQ(Party.cust_dc_id, DB_NULL_INT);

    Open([](QDialog& picker) {
        Type(&picker, "Новий\tСуми\t12\tАБ");
        AwaitFilter(picker);
        // Nothing matches the typed values, so the button offers to take them instead. Its caption
        // follows the filtered rows and has to be read after the filter has run.
        EXPECT_EQ(TextOf(picker, "SelButton"), "Взяти введене");
        ClickButton(picker, "SelButton");
    });
    // Every column that was not typed is emptied, including the phone and the kind left by the
    // earlier choice.
    EXPECT_EQ(CustomerToText(Party), "Новий;Суми;АБ;;;12;;;;;;;;;;;;;;?");
    EXPECT_EQ(Party.cust_kind, DB_NULL_INT);
}

TEST_F(PartyPicker, HidesEveryRowOfAPartyForTheOwnOrganisationOnly)
{
    const auto hide = [&](QDialog& picker, const QString& address, int answer) {
        // The removal acts on the current row, so the row has to be found first.
        ASSERT_TRUE(Find<TDBGridExt>(&picker, "CustGrid")->GetDataSet()->Locate("cust_address", address));
        Dialogs.ExpectMessage("Ви напевне бажаєте прибрати цього замовника з переліку?", answer);
        Find<TAction>(&picker, "ActRemove")->Execute();
    };
    Open([&](QDialog& picker) {
        hide(picker, "Одеса", IDNO);
        hide(picker, "Київ", IDYES);
        EXPECT_EQ(Sorted(picker, "cust_address"), "Львів,Одеса");
        ClickButton(picker, "CancelBtn");
    });
    // The Київ row stands for customers 1 and 2, so both ids are recorded, each for organisation
    // 1. Hiding just one would let the other bring the party back. The refused removal of Одеса
    // leaves no record.
    EXPECT_EQ(SqlList("select custh_cust_id, custh_of_id from customer_hidden order by 1"), "1|1,2|1");
    // Organisation 1 now gets 3 - 1 = 2 parties, while organisation 2 still gets all 3.
    EXPECT_EQ(DBLoadKnownCustomers(1).size(), 2u);
    EXPECT_EQ(DBLoadKnownCustomers(2).size(), 3u);

    Data.LogIn("odesa");
    // For this user there are no known parties, so a message takes the place of the picker.
    Dialogs.ExpectMessage("Даних по замовниках в існуючих договорах не знайдено");
    ClickButton(Frame, "CustSelectBtn");
}

} // namespace
