/*
 * Prints, exports and mails contracts through the templates stored for their kind of work.
 * CPrinting adds the templates, selects a document and answers the dialogs; its Export returns the
 * bytes of the written file, which the tests read back as page texts. Expectations are queued in
 * the order the dialogs open and before the action that opens them. Several tests change the
 * document or the user's rights midway, to see at which step an output is refused.
 */
#include "support/card/TestCard.h"
#include "support/drafts/Drafts.h"
#include "support/report/Reports.h"
#include "support/shell/RunningProgram.h"

#include "app/data/Caches.h"
#include "app/documents/list/MorvekFramDocuments.h"
#include "app/mail/MorvekSendMailFrm.h"
#include "app/printing/reports/PrintRoutines.h"
#include "app/printing/reports/SelectReportFrm.h"
#include "app/shell/modules/DocumentsModule.h"
#include "platform/report/preview/PreviewForm.h"
#include "platform/richtext/RichDocument.h"
#include "platform/ui/Action.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

const QString NothingToPrint = "Для виду робіт цього договору не встановлено форми для друку";

QString TemplateShowing(const QString& text)
{
    // The text goes unescaped into an XML attribute and from there into an SQL literal, so it must
    // hold no double quote, ampersand or angle bracket, and a single quote has to be doubled.
    return R"(<TfrxReport><TfrxReportPage><TfrxMemoView Width="600" Height="20" Text=")" + text +
           R"("/></TfrxReportPage></TfrxReport>)";
}

// Keeps a running program with its templates and the latest list of offered rows. `Program` must
// be declared before `Dialogs` and `File`, whose initialisers use it.
class CPrinting {
public:
    explicit CPrinting(TTestData data = TTestData::Firm) : Program(data) {}

    /// For every kind of work, after those added before.
    void AddTemplate(int id, const QString& name, const QString& count, const QString& xml)
    {
        // All four texts are filled in by one arg() call, so a percent sign within a template is
        // not taken for a place marker. Quotes in `count` must arrive doubled.
        Sql(QString("insert into report_templates (rpt_id, rpt_name, rpt_count_expr, rpt_page_variable, rpt_template) "
                    "values (%1, '%2', '%3', 'copy_no', '%4')")
                .arg(QString::number(id), name, count, xml));
        // FOrder grows with every call, so the templates' order is that of the calls and not that
        // of their ids.
        Sql(QString("insert into work_kind_reports select wk_id, %1, %2 from work_kinds").arg(id).arg(++FOrder));
    }

    void Select(int dc_id)
    {
        Program.MainForm().FindModule<CDocumentsModule>()->FrameDocuments->FilterToDocument(dc_id);
    }

    /// Confirms the choice of templates without these rows.
    void ExpectRows(const std::vector<int>& unticked = {})
    {
        // `unticked` is captured by value, because the dialog opens after this method has
        // returned. It holds row numbers in the list, not template ids.
        Dialogs.Expect<TSelectReportForm>([this, unticked](TSelectReportForm& form) {
            // Rows describe the last dialog only.
            Rows.clear();
            for (int row = 0; row < form.ReportCheckList->count(); ++row)
                Rows += form.ReportCheckList->item(row)->text();
            for (const int row : unticked)
                form.ReportCheckList->SetChecked(row, false);
            ClickButton(form, "PrintBtn");
        });
    }

    QByteArray Export(const char* action, const std::vector<int>& unticked = {})
    {
        // The choice of rows comes before the file name, and both must be queued before the action
        // runs. An earlier file is not removed here: a test that exports twice removes it in
        // between, or old bytes could pass for the new result.
        ExpectRows(unticked);
        Dialogs.ExpectFile(File);
        Program.Run(action);
        return ReadFileBytes(File);
    }

    CRunningProgram Program;
    CDialogs& Dialogs = Program.Dialogs;
    const QString File = Program.Data.GetProgramFolder() + "out.file";
    QStringList Rows;

private:
    int FOrder = 0;
};

} // namespace

TEST(Printing, ChosenCopiesBecomePassesInTheTemplatesOrder)
{
    CPrinting test;
    // The count expression of the first template calls this function. The caches are loaded again
    // because the update went straight to the database.
    Sql("update work_kinds set wk_script = 'function Sides: Integer; begin Result := 3 end;'");
    DBLoadCaches();
    // The ids fall while the order of adding rises, so sorting by id would show. A thousand times
    // this id also exceeds 32 bits.
    test.AddTemplate(2000000000, "Акт", "Sides", TemplateShowing("акт [copy_no] [report_mode]"));
    // A count of zero gives no row at all.
    test.AddTemplate(7, "Жодного", "0", TemplateShowing("ніколи"));
    // A blank count still gives one row without a number; the blank template then adds no page.
    test.AddTemplate(6, "Порожній", "", "");
    // A count that is no number also means one unnumbered copy. The quotes are doubled for the SQL
    // literal.
    test.AddTemplate(5, "Договір", "''багато''", TemplateShowing("[dc_cust_name] [copy_no]"));
    CDocumentDraft draft = NewContract();
    const int id = Store(draft).dc_id;
    // The number proposes the file name, where slash, colon and asterisk each turn into an
    // underscore: "А/1:2*.3" becomes "А_1_2_.3".
    Sql("update documents set dc_number = 'А/1:2*.3'");
    // Text from the data is not an expression: the brackets have to be printed as they stand.
    Sql("update customers set cust_name = 'ТОВ [1/0]'");
    test.Select(id);

    // With all three copies of "Акт" ticked the template runs once, with copy_no -1, instead of
    // three times.
    EXPECT_THAT(PdfPageTexts(test.Export("ActDocExportPDF")), ElementsAre("акт -1 export", "ТОВ [1/0] -1"));
    EXPECT_THAT(test.Rows, ElementsAre("Акт 1", "Акт 2", "Акт 3", "Порожній", "Договір"));
    EXPECT_TRUE(test.Dialogs.ProposedFile.endsWith("/А_1_2_.3.pdf")) << test.Dialogs.ProposedFile;
    QFile::remove(test.File);
    // Without rows 1 and 4 there remain "Акт 1", "Акт 3" and the blank template. A partial choice
    // runs once per copy, numbered from zero, hence 0 and 2.
    EXPECT_THAT(PdfPageTexts(test.Export("ActDocExportPDF", {1, 4})), ElementsAre("акт 0 export", "акт 2 export"));

    // A thousand and first copy would bear the code of the next template.
    QFile::remove(test.File);
    // Only template 5 keeps its rows, and its 1001 copies are cut to 1000. All of them are ticked,
    // so a single pass with -1 is expected.
    Sql("update report_templates set rpt_count_expr = if(rpt_id = 5, '1001', '0')");
    EXPECT_THAT(PdfPageTexts(test.Export("ActDocExportPDF")), ElementsAre("ТОВ [1/0] -1"));
    EXPECT_EQ(test.Rows.size(), 1000);
}

TEST(Printing, AskForTheCountAgainAtTheNextRowWhenItGaveNoCopies)
{
    CPrinting test;
    // The sequence draws 1, 2, 3 and the expression makes 2, 0, 2 of them. Without a cache no
    // numbers are skipped.
    Sql("create sequence asked nocache");
    // Two copies when listed, none for the first chosen row, two again for the second.
    test.AddTemplate(1, "Акт", "ExecuteSQLQueryForSingleValue(''select nextval(asked) mod 2 * 2'')",
                     TemplateShowing("акт [copy_no]"));
    test.Select(Store(NewContract()).dc_id);

    // The first row gives nothing, so the second has the count evaluated anew. It covers both
    // copies and runs as one pass.
    EXPECT_THAT(PdfPageTexts(test.Export("ActDocExportPDF")), ElementsAre("акт -1"));
    EXPECT_THAT(test.Rows, ElementsAre("Акт 1", "Акт 2"));
}

TEST(Printing, RefusesWithoutWritingAnything)
{
    CPrinting test;
    const int id = Store(NewContract()).dc_id;
    const auto exportError = [&] { return MessageRaisedBy([&] { ExportDocument(id, dekPDF); }); };
    // The id after the newest document belongs to none.
    EXPECT_EQ(MessageRaisedBy([&] { PrintDocument(id + 1); }), "Документ не знайдено");
    // No template exists yet, so the refusal comes before any choice of rows.
    EXPECT_EQ(exportError(), NothingToPrint);

    test.AddTemplate(1, "Порожній", "1", "");
    test.AddTemplate(2, "Хибний", "1", TemplateShowing("[no_such_name]"));
    test.ExpectRows();
    // The blank template yields no page and the other one fails on its unknown name. That failure
    // is reported under the template's name first, and then nothing is left to export.
    test.Dialogs.ExpectMessage("Хибний › ");
    EXPECT_EQ(exportError(), NothingToPrint);

    test.AddTemplate(3, "Обірваний", "1", "<TfrxReport>");
    // Row 1, the template with the unknown name, is left out, so the unreadable template is what
    // stops the export.
    test.ExpectRows({1});
    EXPECT_TRUE(exportError().startsWith("Обірваний\nНе вдалося прочитати шаблон"));

    // The operator lacks the right to export. No dialog is queued, so the refusal has to come
    // before the choice of rows.
    test.Program.LogIn("operator");
    EXPECT_EQ(exportError(), "Користувачу заборонено експортувати документи");
    EXPECT_FALSE(test.Program.Action("ActDocExportPDF")->isVisible());
}

TEST(Printing, NoOutputOfADocumentThatAnotherWorkstationDeletedRunsATemplate)
{
    CPrinting test;
    // Serves as a trace: the template's count expression draws a number whenever it is evaluated.
    Sql("create or replace sequence counted nocache");
    test.AddTemplate(1, "Договір", "ExecuteSQLQueryForSingleValue(''select nextval(counted)'')",
                     TemplateShowing("[dc_number]"));
    const int id = Store(NewContract()).dc_id;
    test.Select(id);
    // Changed behind the program's back, after the document was selected in the list.
    Sql(QString("update documents set dc_state = 5 where dc_id = %1").arg(id));

    // Printing, both export formats and mailing must refuse alike.
    const std::function<void()> outputs[] = {[&] { PrintDocument(id); }, [&] { ExportDocument(id, dekRTF); },
                                             [&] { ExportDocument(id, dekPDF); },
                                             [&] { TSendMailForm(&test.Program.MainForm()).PrepareForDocument(id); }};
    for (const auto& output : outputs)
        EXPECT_EQ(MessageRaisedBy(output), "Документ вже є видаленим");
    // This query draws a number too, so it gets 1 only if nothing was drawn before.
    EXPECT_EQ(SqlText("select nextval(counted)"), "1") << "a copy count was evaluated";

    // Out of reach, the document's state is not told.
    test.Program.LogIn("operator");
    // With the document held by office 3 the operator gets the message about rights, although the
    // document is deleted as well.
    Sql(QString("update documents set dc_of_id_curr = 3 where dc_id = %1").arg(id));
    EXPECT_EQ(MessageRaisedBy(outputs[0]), "Ви не маєте права на цю дію з вибраним документом");
}

TEST(Printing, ADocumentDeletedWhileADialogIsOpenIsRefusedWhenTheOperatorConfirms)
{
    CPrinting test;
    Sql("create or replace sequence counted nocache");
    test.AddTemplate(1, "Договір", "ExecuteSQLQueryForSingleValue(''select 1 + 0 * nextval(counted)'')",
                     TemplateShowing("[dc_number]"));
    // Each copy count evaluated draws a number of the sequence.
    auto countsEvaluated = [last = 0]() mutable {
        // The probe itself uses up a number, hence the minus one. If two counts drew 1 and 2, the
        // probe gets 3, and 3 - 0 - 1 gives 2. The 3 is kept as the start for the next case.
        const int next = SqlInt("select nextval(counted)");
        return next - std::exchange(last, next) - 1;
    };

    /// The dialog that is open when another workstation changes the document.
    enum TWhere { InChoice, InFileDialog, InPrinterDialog, InPreviewsPrint, InPreviewsExport, InPreviewsSave };
    // One output, the dialog during which the document changes, the SQL assignments of that change
    // and the message due. CountsEvaluated is 1 when the refusal follows the choice of rows, as
    // only the list has asked for the count, and 2 when the pages were already prepared.
    struct CCase {
        const char* Output;
        TWhere Where;
        const char* Change;
        const char* Refusal;
        int CountsEvaluated;
    };
    const CCase cases[] = {
        {"ActDocPrint", InChoice, "dc_state = 5", "Документ вже є видаленим", 1},
        {"ActDocExportPDF", InChoice, "dc_state = 5", "Документ вже є видаленим", 1},
        {"ActDocExportRTF", InFileDialog, "dc_state = 5", "Документ вже є видаленим", 2},
        {"ActDocPrint", InPrinterDialog, "dc_state = 5", "Документ вже є видаленим", 2},
        {"ActDocPrint", InPreviewsPrint, "dc_state = 5", "Документ вже є видаленим", 2},
        {"ActDocPrint", InPreviewsExport, "dc_state = 5", "Документ вже є видаленим", 2},
        {"ActDocPrint", InPreviewsSave, "dc_state = 5", "Документ вже є видаленим", 2},
        // Out of reach by then, the document's state is not told.
        {"ActDocPrint", InChoice, "dc_state = 5, dc_of_id_curr = 3",
         "Ви не маєте права на цю дію з вибраним документом", 1},
        {"ActDocPrint", InPrinterDialog, "dc_of_id_curr = 3", "Ви не маєте права на цю дію з вибраним документом", 2},
        {"ActDocPrint", InPreviewsSave, "dc_of_id_curr = 3", "Ви не маєте права на цю дію з вибраним документом", 2},
    };
    for (const CCase& output : cases) {
        // Every case needs its own contract, as the change spoils the one it is applied to.
        const int id = Store(NewContract()).dc_id;
        const auto change = [&] {
            Sql(QString("update documents set %1 where dc_id = %2").arg(output.Change).arg(id));
        };
        const auto changeAndChoose = [&](QFileDialog& dialog) {
            // Changed before the dialog is accepted, so the new state is in force at the moment of
            // confirmation.
            change();
            Find<QLineEdit>(&dialog, "fileNameEdit")->setText(test.File);
            static_cast<QDialog&>(dialog).accept();
        };
        const auto changeAndPrint = [&](QPrintDialog& dialog) {
            change();
            // Output goes to a file, so that any printing would leave a trace to be checked below.
            dialog.printer()->setOutputFileName(test.File);
            dialog.done(QDialog::Accepted);
        };
        if (QString(output.Change).contains("dc_of_id_curr")) {
            // Held by the branch, within the branch operator's reach until the change.
            Sql(QString("update documents set dc_of_id_curr = 2 where dc_id = %1").arg(id));
            // Nobody logs the first user in again, so the cases that change the office have to
            // stay last in the table.
            test.Program.LogIn("operator");
        }
        test.Select(id);
        // Relies on the order of TWhere: the three places within the preview come last.
        const bool inPreview = output.Where >= InPreviewsPrint;
        test.Dialogs.Expect<TSelectReportForm>([&](TSelectReportForm& form) {
            if (output.Where == InChoice)
                change();
            form.PreviewChk->SetChecked(inPreview);
            ClickButton(form, "PrintBtn");
        });
        if (output.Where == InFileDialog)
            test.Dialogs.Expect<QFileDialog>(changeAndChoose);
        if (output.Where == InPrinterDialog)
            test.Dialogs.Expect<QPrintDialog>(changeAndPrint);
        // Without a preview the refusal is the last window of the run. With one it appears while
        // the preview is still open, so it is queued in the preview's handler, after the dialog
        // that causes it.
        if (!inPreview)
            test.Dialogs.ExpectMessage(output.Refusal);
        else
            test.Dialogs.Expect<TfrxPreviewForm>([&](TfrxPreviewForm& preview) {
                if (output.Where == InPreviewsPrint)
                    test.Dialogs.Expect<QPrintDialog>(changeAndPrint);
                else
                    test.Dialogs.Expect<QFileDialog>(changeAndChoose);
                test.Dialogs.ExpectMessage(output.Refusal);
                // In the order of the preview's enumerators: InPreviewsExport minus
                // InPreviewsPrint is 1, which picks "ActExportQuick".
                const char* const actions[] = {"ActPrint", "ActExportQuick", "ActSave"};
                Find<QAction>(&preview, actions[output.Where - InPreviewsPrint])->trigger();
                preview.close();
            });
        test.Program.Run(output.Output);
        EXPECT_EQ(countsEvaluated(), output.CountsEvaluated) << output.Output << ' ' << output.Where;
        EXPECT_FALSE(QFile::exists(test.File)) << output.Output << ' ' << output.Where;
        // Removed even after a failed check, so that one case cannot spoil the next.
        QFile::remove(test.File);
    }
}

TEST(Printing, TheDialogTicksRowsAndRemembersThePreviewAcrossAnExport)
{
    CPrinting test;
    test.AddTemplate(1, "Акт", "3", TemplateShowing("[copy_no] [report_mode]"));
    test.Select(Store(NewContract()).dc_id);

    test.Dialogs.Expect<TSelectReportForm>([&](TSelectReportForm& form) {
        TCheckListBox& list = *form.ReportCheckList;
        // Opens the list's menu at a point, closes it and then triggers one of its items. The
        // event has to come first, since the point determines which items are enabled.
        const auto useMenu = [&](QPoint point, const char* item) {
            QContextMenuEvent event(QContextMenuEvent::Mouse, point, list.mapToGlobal(point));
            QApplication::sendEvent(list.viewport(), &event);
            Find(&list, "ListBoxPopup")->close();
            Find<QAction>(&list, item)->trigger();
        };
        // This point lies below the three rows. Afterwards no row is ticked, as the message about
        // an empty choice shows.
        useMenu({5, list.viewport()->height() - 5}, "N3");
        EXPECT_FALSE(Find<QAction>(&list, "N1")->isEnabled());
        test.Dialogs.ExpectMessage("Не вибрано жодного документу");
        // The refusal leaves the dialog open, so the same form can be used further.
        ClickButton(form, "PrintBtn");
        // Only the second row ends up ticked. Copies count from zero, so its page reads "1 print"
        // below.
        useMenu(list.visualItemRect(list.item(1)).center(), "N1");
        EXPECT_FALSE(form.PreviewChk->GetChecked());
        form.PreviewChk->SetChecked(true);
        ClickButton(form, "PrintBtn");
    });
    test.Dialogs.Expect<TfrxPreviewForm>([&](TfrxPreviewForm& preview) {
        EXPECT_TRUE(preview.findChild<QAction*>("ActPrint") && preview.findChild<QAction*>("ActSave"));
        EXPECT_EQ(Find<QAction>(&preview, "ActPrint")->toolTip(), "Друк (Ctrl+P)");
        EXPECT_EQ(Find<QAction>(&preview, "ActSave")->toolTip(), "Зберегти готовий звіт (Ctrl+S)");
        EXPECT_FALSE(preview.findChild<QAction*>("ActExport"));
        test.Dialogs.ExpectFile(test.File);
        Find<QAction>(&preview, "ActExportQuick")->trigger();
        preview.close();
    });
    test.Program.Run("ActDocPrint");
    EXPECT_THAT(PdfPageTexts(ReadFileBytes(test.File)), ElementsAre("1 print"));

    // An export has no preview, so the box is hidden here.
    test.Dialogs.Expect<TSelectReportForm>([&](TSelectReportForm& form) {
        EXPECT_TRUE(form.PreviewChk->isHidden());
        EXPECT_EQ(form.PrintBtn->text(), "Еспорт");
        ClickButton(form, "CancelBtn");
    });
    test.Program.Run("ActDocExportRTF");

    test.Dialogs.Expect<TSelectReportForm>([&](TSelectReportForm& form) {
        // The hidden box of the cancelled export has not overwritten the remembered choice.
        EXPECT_TRUE(form.PreviewChk->GetChecked());
        form.PreviewChk->SetChecked(false);
        ClickButton(form, "PrintBtn");
    });
    // Without a preview the printer dialog follows at once, and rejecting it ends the run without
    // a message.
    test.Dialogs.Expect<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
    test.Program.Run("ActDocPrint");
}

TEST(Printing, IsOfferedForANewContract)
{
    CPrinting test;
    test.AddTemplate(1, "Договір", "1", TemplateShowing("[dc_cust_name]"));
    // The setting lists what is offered once a new document is saved. It is written past the
    // caches, so they are loaded again.
    Sql("update work_kinds set wk_ini = '[PARAMS]\nafter_actions=print, export'");
    DBLoadCaches();

    test.Dialogs.ExpectChoice("Землеустрій");
    test.Dialogs.Expect<TInfoDocumentForm>([&](TInfoDocumentForm& card) {
        FillContract(card, test.Dialogs);
        SaveNewContract(card, test.Dialogs);
    });
    // The offer comes twice: the first time the export is taken and carried through to its file,
    // the second time printing, which is cancelled at the choice of rows.
    test.Dialogs.ExpectChoice("Експорт...");
    test.Dialogs.ExpectChoice("PDF");
    test.ExpectRows();
    test.Dialogs.ExpectFile(test.File);
    test.Dialogs.ExpectChoice("Друк");
    test.Dialogs.ExpectAndClick("SelectReportForm", "CancelBtn");
    test.Program.Run("ActDocNew");
    EXPECT_THAT(PdfPageTexts(ReadFileBytes(test.File)), ElementsAre("ТОВ Ромашка"));
}

TEST(DemoTemplates, GiveAWholeContractAndAnActForEachSide)
{
    CPrinting test(TTestData::Demo);
    const int withPayer = 12;
    test.Select(withPayer);
    const QByteArray pdf = test.Export("ActDocExportPDF");
    const QStringList pages = PdfPageTexts(pdf);
    // The last three pages are the acts, one for each side, and all pages before them belong to
    // the contract.
    const qsizetype contractPages = pages.size() - 3;
    ASSERT_GE(contractPages, 3);
    // Every template pass numbers its own pages: the contract runs up to contractPages, while each
    // act starts again with page 1 of 1.
    for (qsizetype page = 0; page < pages.size(); ++page)
        EXPECT_TRUE(pages[page].endsWith(
            page < contractPages ? QString("Сторінка %1 з %2").arg(page + 1).arg(contractPages) : "Сторінка 1 з 1"))
            << pages[page];
    EXPECT_TRUE(pages.back().startsWith("Примірник 3: Платник"));
    EXPECT_THAT(ReadQrCodes(PdfPageImage(pdf, 1, 150)), ElementsAre(SqlText("select concat(dc_number, '#', "
                                                                            "date_format(dc_date, '%d.%m.%Y')) "
                                                                            "from documents where dc_id = 12")));
    const std::vector<int> resolutions = PdfPictureResolutions(pdf);
    // The QR code is not among the pictures of the PDF, unlike in RTF.
    EXPECT_EQ(resolutions.size(), 2u) << "the logo and the stamp";
    for (const int resolution : resolutions)
        EXPECT_GE(resolution, 300) << "no picture is reduced to the screen's resolution";

    QFile::remove(test.File);
    QTextDocument editable;
    // Row 0 is the contract and rows 1 to 3 are the acts. Without 1 and 3 the second act remains,
    // so its heading occurs once.
    LoadRtf(test.Export("ActDocExportRTF", {1, 3}), editable);
    // Page numbers are left out of the editable text.
    EXPECT_FALSE(editable.toPlainText().contains("Сторінка"));
    EXPECT_EQ(editable.toPlainText().count("Примірник"), 1);

    const QString number = SqlText("select dc_number from documents where dc_id = 12");
    const QString payerCode = SqlText("select cust_code from customers where cust_dc_id = 12 and cust_side = 2");
    for (const QString& text : {pages.join(' '), editable.toPlainText()}) {
        qsizetype at = 0;
        for (const QString& expected : QStringList{"ДОГОВІР № " + number, "1. ПРЕДМЕТ ДОГОВОРУ", "гривень", "6.5.",
                                                   "7. РЕКВІЗИТИ", payerCode, "М. П.", "Примірник 2: Замовник"}) {
            // Each search starts where the last one matched, so the phrases must follow in this
            // order. A miss gives -1 and has to stop the test, since indexOf would take it for a
            // position counted from the end.
            at = text.indexOf(expected, at);
            ASSERT_GE(at, 0) << expected;
        }
    }
}
