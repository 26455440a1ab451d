#pragma once

#include "CardSaving.h"
#include "platform/runtime/Numbers.h"
#include "platform/system/Folders.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"

#include <csignal>
#include <sys/wait.h>

inline const QString NothingStored = "0|0|0|0|0|0|0";
inline const QString StoredOnce = "1|2|1|1|1|1|1";

inline QString StoredRows()
{
    QStringList counts;
    for (const QString rows :
         {"documents", "customers", "document_ext_params", "edocs where ed_image='picture'", "edoc_ext_params",
          "document_number_generators where dng_last_number=1", "action_log where al_action=4"})
        counts << "(select count(*) from " + rows + ")";
    return SqlText("select " + counts.join(','));
}

/// The running program, whose link to the server passes a proxy that cuts it on demand, with a contract to save.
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

    /// A new contract with a row for every table that a save writes; `work` has to close the card.
    int WithNewContract(const std::function<void(TInfoDocumentForm& card)>& work)
    {
        const QString picture = Program.Data.GetProgramFolder() + "scan.pdf";
        WriteFileBytes(picture, "picture");
        return WithCard(DB_NULL_INT, DEM_New, [&](TInfoDocumentForm& card) {
            Click(Find(&card, "ThreeSidesChk"));
            card.dbDocument = NewContract().dbDocument;
            card.dbCustomers.at(0) = LegalPerson("Замовник");
            card.dbCustomers.at(1) = LegalPerson("Платник", DB_CUST_SIDE_THIRD);
            AddEDocument(card, "1", picture);
            Type(Find(&card, "CommentMemo"), "набране");
            work(card);
        });
    }

    /// The card has to close as saved, and the contract be stored once.
    void WithFilledCard(const std::function<void(TInfoDocumentForm& card)>& work)
    {
        const int result = WithNewContract([&](TInfoDocumentForm& card) {
            work(card);
            EXPECT_EQ(card.SavedDocumentId, SqlInt("select dc_id from documents"));
            EXPECT_EQ(card.AfterActions, "print");
        });
        EXPECT_EQ(result, dcrSaved);
        ExpectStoredOnce();
    }

    void ExpectStoredOnce()
    {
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

    /// Presses OK and loses the answer to the commit. The operator learns that the outcome is unknown, of the contract
    /// as typed, and answers with `button`; `then` comes just before that answer.
    void LoseTheAnswer(
        QDialog& card, const QString& button, const std::function<void()>& then = [] {})
    {
        Dialogs.Expect("MessageBox", [&](QDialog& question) {
            Proxy.CutAfterCommit();
            ClickButton(question, "BtnYes");
        });
        Dialogs.Expect("TDBMessageForm", [&](QDialog& form) {
            const QString message = TextOf(form, "MessageLabel");
            EXPECT_TRUE(message.contains("невідомо, чи його збережено")) << message;
            EXPECT_TRUE(message.contains("(" + TypedContract() + ")")) << message;
            EXPECT_FALSE(message.contains("№")) << message;
            then();
            ClickButton(form, button);
        });
        ClickButton(card, "BtnOk");
        EXPECT_TRUE(Proxy.TakeCut());
    }

    /// The messages that tell the operator that the contract is stored, and under which number. A card that is still
    /// open announces the number as after any save.
    void ExpectToldStored(bool byCard = true)
    {
        Dialogs.ExpectMessage("Попередня спроба запису виявилася успішною: документ вже збережено в базі (" +
                              StoredContract() + ")");
        if (byCard)
            Dialogs.ExpectMessage("Новий договір зареєстровано за номером " + StoredNumber());
    }

    /// A new contract whose commit is lost, or the answer to it. The operator closes both offers to reconnect, the
    /// second when they press OK again, and then the card, warned that the contract as typed may be stored.
    int GiveUpOnTheCommit(bool committed)
    {
        return WithNewContract([&](TInfoDocumentForm& card) {
            Dialogs.Expect("MessageBox", [&](QDialog& question) {
                committed ? Proxy.CutAfterCommit() : Proxy.CutAtCommit();
                ClickButton(question, "BtnYes");
            });
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
            ClickButton(card, "BtnOk");
            Dialogs.ExpectAndClick("TDBMessageForm", "BtnClose");
            Dialogs.ExpectMessage("Невідомо, чи збережено документ: зв'язок із сервером обірвався, коли він уже "
                                  "записувався.\nУ базі може бути " +
                                  TypedContract() + ".");
            ClickButton(card, "BtnCancel");
        });
    }

    void ExpectWarnedMayBeStored()
    {
        Dialogs.ExpectMessage("Невідомо, чи збережено документ: зв'язок із сервером обірвався, коли він уже "
                              "записувався.\nУ базі може бути " +
                              TypedContract() + ".\n");
    }

    /// The contract of WithNewContract as the operator knows it before the number is confirmed, which the next
    /// contract draws if this one was not stored.
    static QString TypedContract()
    {
        return "договір від " + FormatDateTime("dd.mm.yyyy", Date()) + " (сторони: Замовник, Платник; сума " +
               FormatFloat(",0.00", 1000) + " грн)";
    }

    static QString StoredContract()
    {
        return "договір від " + SqlText("select date_format(dc_date, '%d.%m.%Y') from documents") + " №" +
               StoredNumber();
    }

    void Reconnect(QDialog& card)
    {
        Dialogs.ExpectAndClick("TDBMessageForm", "BtnReconnect");
        ClickButton(card, "BtnOk");
    }

    /// For the next case.
    static void ForgetContracts()
    {
        for (const QString table : {"edoc_ext_params", "edocs", "document_ext_params", "customers", "action_log",
                                    "documents", "document_number_generators"})
            Sql("delete from " + table);
    }

    static QString StoredNumber() { return SqlText("select dc_number from documents"); }

    /// A workstation of admin's is killed as soon as the answer to its commit is lost, and so nothing of the program's
    /// own ending runs. Nobody is logged in here afterwards.
    void KillAWorkstationWhoseAnswerIsLost()
    {
        // The proxy serves one link at a time: the killed workstation's own.
        Program.LogOut();
        Proxy.CutAfterCommit();
        if (const pid_t workstation = fork(); workstation != 0) {
            int status = 0;
            ASSERT_EQ(waitpid(workstation, &status, 0), workstation);
            ASSERT_TRUE(WIFSIGNALED(status));
        } else {
            try {
                TDBDM own;
                Program.Data.LogIn("admin");
                Store(NewContract());
            } catch (const std::exception&) {
            }
            raise(SIGKILL);
        }
        ASSERT_EQ(SqlInt("select count(*) from documents"), 1);
    }

    CCuttingProxy Proxy{CTestServer::Instance().GetPort()};
};
