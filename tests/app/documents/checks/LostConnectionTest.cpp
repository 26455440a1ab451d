#include "CardSaving.h"
#include "CuttingProxy.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"

namespace {

const QString NothingStored = "0|0|0|0|0|0|0";
const QString StoredOnce = "1|2|1|1|1|1|1";

QString StoredRows()
{
    QStringList counts;
    for (const QString rows :
         {"documents", "customers", "document_ext_params", "edocs where ed_image='picture'", "edoc_ext_params",
          "document_number_generators where dng_last_number=1", "action_log where al_action=4"})
        counts << "(select count(*) from " + rows + ")";
    return SqlText("select " + counts.join(','));
}

class LostConnection : public CardSaving {
protected:
    LostConnection()
    {
        Sql("update work_kinds set wk_text_params=':area', wk_ini='after_actions=print'");
        Sql("insert into edockind_text_params (ektp_ek_id, ektp_text_params) values (1, ':pages')");
        Sql("delete from work_kinds where wk_id>1");
        Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(Proxy.GetPort()));
        Program.LogIn("admin");
    }

    /// A new contract with a row for every table that a save writes.
    void WithFilledCard(const std::function<void(TInfoDocumentForm& card)>& work)
    {
        const QString picture = Program.Data.GetProgramFolder() + "scan.pdf";
        WriteFileBytes(picture, "picture");
        const int result = WithCard(DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
            Click(Find(&card, "ThreeSidesChk"));
            card.dbDocument = NewContract().dbDocument;
            card.dbCustomers.at(0) = LegalPerson("Замовник");
            card.dbCustomers.at(1) = LegalPerson("Платник", DB_CUST_SIDE_THIRD);
            AddEDocument(card, "1", picture);
            Type(Find(&card, "CommentMemo"), "набране");
            work(card);
            EXPECT_EQ(card.SavedDocumentId, SqlInt("select dc_id from documents"));
            EXPECT_EQ(card.AfterActions, "print");
        });
        EXPECT_EQ(result, dcrSaved);
        EXPECT_EQ(StoredRows(), StoredOnce);
        EXPECT_EQ(SqlText("select dc_comment from documents"), "набране");
    }

    /// `breakLink` runs just before the last Yes. What follows is either the error or the new number.
    void PressOk(QDialog& card, const std::function<void()>& breakLink)
    {
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            breakLink();
            ClickButton(question, "BtnYes");
        });
        Dialogs.Expect<QDialog>(
            [](QDialog& outcome) { ClickButton(outcome, outcome.inherits("TDBMessageForm") ? "BtnClose" : "BtnOk"); });
        ClickButton(card, "BtnOk");
    }

    void Reconnect(QDialog& card)
    {
        Dialogs.ExpectAndClick("TDBMessageForm", "BtnReconnect");
        ClickButton(card, "BtnOk");
    }

    CCuttingProxy Proxy{CTestServer::Instance().GetPort()};
};

} // namespace

TEST_F(LostConnection, AtAnyStatementStoresNothingAndKeepsTheCard)
{
    int statement = 0;
    WithFilledCard([&](TInfoDocumentForm& card) {
        while (!HasFailure()) {
            PressOk(card, [&] { Proxy.CutAtCommand(++statement); });
            if (!card.isVisible())
                break;
            ASSERT_TRUE(Proxy.TakeCut()) << "a failure of its own at " << statement;
            ASSERT_EQ(StoredRows(), NothingStored) << statement;
            Reconnect(card);
        }
    });
    EXPECT_GT(statement, 25) << "the save has more statements than that";
}

TEST_F(LostConnection, AfterTheCommitWasSentDoesNotStoreTheContractTwice)
{
    WithFilledCard([&](TInfoDocumentForm& card) {
        PressOk(card, [&] { Proxy.CutAfterCommit(); });
        ASSERT_TRUE(card.isVisible());
        EXPECT_EQ(StoredRows(), StoredOnce);
        Type(Find(&card, "CommentMemo"), " пізніше");
        Reconnect(card);

        Dialogs.ExpectMessage("Зміни, внесені після неї, не збережено");
        Dialogs.ExpectMessage("Новий договір зареєстровано за номером " + SqlText("select dc_number from documents"));
        ClickButton(card, "BtnOk");
    });
}
