#include "support/appdata/AppData.h"
#include "support/main/ChildProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

// The built program, installed beside a paths.ini of its own and worked by keyboard alone through the X server, as an
// operator would: every key goes to whichever window has the focus, so each step waits for the window it expects.

namespace {

constexpr const char* MainWindow = "Морвек — mor_vek";
constexpr const char* NewContractCard = "Створення нового договору";
constexpr unsigned ProgramLimitSeconds = 300;

QString ActiveWindowTitle()
{
    const CProgramResult result = RunProgram("xdotool", {"getactivewindow", "getwindowname"});
    return result.ExitCode == 0 ? QString::fromUtf8(result.Output).trimmed() : QString();
}

/// Fails the test unless that window gets the keyboard within half a minute; the steps after it would only send keys
/// astray.
void WaitForActiveWindow(const QString& title)
{
    QElapsedTimer timer;
    timer.start();
    QString seen;
    while (!timer.hasExpired(30000)) {
        seen = ActiveWindowTitle();
        if (seen == title)
            return;
        QThread::msleep(100);
    }
    throw std::runtime_error(
        QString("waited for the window \"%1\", but \"%2\" has the keyboard").arg(title, seen).toStdString());
}

/// Key names as xdotool knows them ("Tab", "ctrl+Return", "3").
void Keys(const QStringList& keys)
{
    OutputOf("xdotool", QStringList{"key", "--delay", "80"} + keys);
}

/// Answers a message about a missing value, and picks the first offer of the chooser next to the field that the
/// message put the focus on.
void PickForMissingValue(const QString& chooser, const QStringList& pickKeys)
{
    Keys({"ctrl+Return"});
    WaitForActiveWindow("Помилка");
    Keys({"Return"});
    WaitForActiveWindow(NewContractCard);
    Keys({"Tab", "space"});
    WaitForActiveWindow(chooser);
    Keys(pickKeys);
    WaitForActiveWindow(NewContractCard);
}

class CInstalledProgram {
public:
    CInstalledProgram() : FData(TTestData::Demo, "")
    {
        const QString program = FData.GetProgramFolder() + "Morvek";
        if (!QFile::copy(BuiltPath("Morvek"), program))
            throw std::runtime_error("the program cannot be installed");
        // The print dialog offers a file in the home folder.
        qputenv("HOME", FHome.path().toUtf8());
        const int null = open("/dev/null", O_RDWR);
        FProcess = StartChild(program, {}, null, null, STDERR_FILENO, ProgramLimitSeconds);
        close(null);
    }

    ~CInstalledProgram()
    {
        if (FProcess > 0) {
            kill(FProcess, SIGTERM);
            WaitForChild(FProcess);
        }
    }

    /// Ends the program through its menu and returns its exit code.
    int Quit()
    {
        Keys({"ctrl+q"});
        const int code = WaitForChild(FProcess);
        FProcess = 0;
        return code;
    }

    QStringList PdfFilesAtHome() const { return QDir(FHome.path()).entryList({"*.pdf"}, QDir::Files); }

    /// The PDF files once the first is complete: the main window may get the keyboard back while the pages are
    /// still being written, on a busy machine.
    QStringList WaitForPdfFilesAtHome() const
    {
        const auto complete = [this] {
            const QStringList files = PdfFilesAtHome();
            return !files.isEmpty() && ReadFileBytes(HomePath(files[0])).trimmed().endsWith("%%EOF");
        };
        QElapsedTimer timer;
        timer.start();
        while (!complete() && !timer.hasExpired(30000))
            QThread::msleep(100);
        return PdfFilesAtHome();
    }
    QString HomePath(const QString& name) const { return FHome.path() + "/" + name; }

private:
    CAppData FData;
    QTemporaryDir FHome;
    int FProcess = 0;
};

} // namespace

TEST(MainRoadOnScreen, LogsInCreatesAContractPrintsItToPdfAndReadsTheNews)
{
    CInstalledProgram program;
    const int contractsBefore = SqlInt("select count(*) from documents");

    WaitForActiveWindow("Підключення до бази даних");
    Keys({"a", "d", "m", "i", "n", "Tab", "a", "d", "m", "i", "n", "Return"});
    WaitForActiveWindow(MainWindow);
    Keys({"F9"});

    // A new contract of the second kind in the list, "Консультації", for thirty days.
    Keys({"ctrl+n"});
    WaitForActiveWindow("Виберіть вид робіт: пошук в переліку");
    Keys({"Home", "Down", "Return"});
    WaitForActiveWindow(NewContractCard);
    Keys({"Tab", "Tab", "space", "Tab", "3", "0"});

    // The saver names each value that is still missing, in the order of the card.
    PickForMissingValue("Рахунок", {"Down", "Return"});
    PickForMissingValue("Вкажіть особу", {"Down", "Return"});
    PickForMissingValue("Інформація про замовника", {"ctrl+Return"});
    Keys({"ctrl+Return"});
    WaitForActiveWindow("Помилка");
    Keys({"Return"});
    WaitForActiveWindow(NewContractCard);
    Keys({"1", "5", "0", "0", "Tab"});

    Keys({"ctrl+Return"});
    WaitForActiveWindow("Увага");
    Keys({"Left", "Return"});
    WaitForActiveWindow("Повідомлення");
    Keys({"Return"});
    WaitForActiveWindow(MainWindow);

    ASSERT_EQ(SqlInt("select count(*) from documents"), contractsBefore + 1);
    const QStringList contract =
        SqlText("select dc_number, dc_wk_id, dc_term, dc_price, dc_state, dc_ord_id is not null, dc_of_bank_account "
                "from documents order by dc_id desc limit 1")
            .split(u'|');
    ASSERT_EQ(contract.size(), 7);
    EXPECT_TRUE(contract[0].startsWith("КН-01-")) << contract[0];
    EXPECT_EQ(contract.mid(1, 3), (QStringList{"5", "30", "1500"}));
    EXPECT_EQ(contract[5], "1");
    EXPECT_FALSE(contract[6].isEmpty());
    const QString customer = SqlText("select cust_name from customers where cust_dc_id=(select max(dc_id) from "
                                     "documents) and cust_side=1");
    EXPECT_FALSE(customer.isEmpty());
    EXPECT_EQ(SqlInt("select count(*) from action_log where al_dc_id=(select max(dc_id) from documents)"), 1);

    // The new contract is the list's current row; the print dialog offers a PDF file when there is no printer.
    Keys({"ctrl+p"});
    WaitForActiveWindow("Вибір документів");
    Keys({"Return"});
    WaitForActiveWindow("Друк");
    Keys({"Return"});
    WaitForActiveWindow(MainWindow);

    const QStringList pdfs = program.WaitForPdfFilesAtHome();
    ASSERT_EQ(pdfs.size(), 1) << pdfs.join(", ");
    const QString text = QString::fromUtf8(OutputOf("pdftotext", {program.HomePath(pdfs[0]), "-"})).simplified();
    EXPECT_TRUE(text.contains("ДОГОВІР № " + contract[0])) << text;
    EXPECT_TRUE(text.contains(customer)) << customer;
    EXPECT_TRUE(text.contains("1500 грн 00 коп")) << text;

    // The last tab holds the news; each item is a stop of its own, and Enter opens it.
    Keys({"ctrl+shift+Tab", "Tab", "Return"});
    WaitForActiveWindow("Новина");
    Keys({"Escape"});
    WaitForActiveWindow(MainWindow);

    EXPECT_EQ(program.Quit(), 0);
}
