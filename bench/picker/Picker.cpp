// The party picker over 50,000 parties: filtering its list anew, against the same search on the server, and against
// a plain search of the names folded once in memory with a bare table repainted over the matches.

#include "Controls/edits/EditExt.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Sql.h"
#include "app/reference/parties/MorvekSelectCustomerFrm.h"
#include "support/appdata/AppData.h"

#include "support/Benchmark.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace {

// Fills a test database with parties, loads them into the picker and times three ways of running
// the same searches. The plain model copies its rows from the picker's data set, so it is built
// after loading and before the first filter. Each timed lambda notes how many rows every search
// found, and once the timing is over the three lists of counts must agree.
constexpr int PartyCount = 50'000;
// "№ 4711" finds eleven parties, 4711 itself and 47110 to 47119, and the last text finds none. The
// mixed case makes the searches depend on case folding.
const QStringList Searches = {"петренко", "№ 4711", "ТОВ «БУД", "такого немає"};

void CreateParties()
{
    Sql(QString("insert into documents (dc_id, dc_kind, dc_state, dc_of_id, dc_of_id_curr, dc_u_id, dc_wk_id) "
                "select seq, 1, 2, 1, 1, 1, 1 from seq_1_to_%1")
            .arg(PartyCount));
    // One party is made per document, so the documents must be there first. For dc_id 4711, 4711 %
    // 5 is 1, elt takes its second name, and the party becomes "Петренко Василь Іванович № 4711".
    Sql("insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_address, cust_code) "
        "select dc_id, 1, 0, 1 + dc_id % 2, concat(elt(1 + dc_id % 5, 'ТОВ «Будівельна спілка»', "
        "'Петренко Василь Іванович', 'ФГ «Золотий колос»', 'Коваль Оксана Петрівна', 'ПП «Агротехсервіс»'), "
        "' № ', dc_id), concat('м. Київ, вул. Каштанова, ', dc_id % 300), 30000000 + dc_id from documents");
}

/// The picker's rows as plain texts, in its order, with the names folded once.
class CPlainParties : public QAbstractTableModel {
public:
    explicit CPlainParties(TDataSet& dataSet)
    {
        // The field's index serves as its position in the row, as the texts are added in the order
        // of GetFields().
        const int nameField = dataSet.FieldByName("cust_name")->GetIndex();
        for (dataSet.First(); !dataSet.GetEof(); dataSet.Next()) {
            QStringList& row = FRows.emplace_back();
            for (const TField* field : dataSet.GetFields())
                row += field->GetDisplayText();
            FFoldedNames.push_back(row[nameField].toCaseFolded().toStdU16String());
        }
    }

    /// Keeps the rows whose names hold `text` in any case.
    int Search(const QString& text)
    {
        // The reset tells the view to forget its old rows, so every change of FShown has to stay
        // between the two calls.
        beginResetModel();
        FShown.clear();
        // Folded in the same way as the stored names, or capitals in the text would never match.
        const std::u16string wanted = text.toCaseFolded().toStdU16String();
        for (int row = 0; row < int(FFoldedNames.size()); ++row) {
            if (FFoldedNames[row].find(wanted) != std::u16string::npos)
                FShown.push_back(row);
        }
        endResetModel();
        return int(FShown.size());
    }

    // Zero until the first Search, as only matches count as rows.
    int rowCount(const QModelIndex&) const override { return int(FShown.size()); }
    int columnCount(const QModelIndex&) const override { return FRows.empty() ? 0 : int(FRows.front().size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? FRows[FShown[index.row()]][index.column()] : QVariant();
    }

private:
    std::vector<QStringList> FRows;
    // Runs parallel to FRows: the same index means the same party.
    std::vector<std::u16string> FFoldedNames;
    // Indexes into FRows in ascending order, so matches keep the picker's order.
    std::vector<int> FShown;
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const CAppData data;
    CreateParties();
    TSelectCustomerForm picker;
    picker.LoadCustomers(1);
    picker.show();
    Check(picker.DataSet.GetRecordCount() == PartyCount && QTest::qWaitForWindowExposed(&picker, 60'000),
          "the picker is not ready");

    std::vector<int> listed, found, searched;
    const auto filterList = [&] {
        listed.clear();
        for (const QString& text : Searches) {
            picker.findChild<TEditExt*>("CustNameEdit")->SetText(text);
            picker.ApplyFilter();
            // Paints at once, inside the measured time; update() would leave it to the event loop.
            picker.repaint();
            listed.push_back(picker.DataSet.GetRecordCount());
        }
    };
    // The server's best case: one table, and only the ids of the matches come back.
    const auto searchServer = [&] {
        found.clear();
        for (const QString& text : Searches) {
            found.push_back(DBSelect("select cust_id from customers where cust_name like :name",
                                     {{"name", QString('%' + text + '%')}})
                                ->GetRecordCount());
        }
    };

    CPlainParties parties(picker.DataSet);
    const TDBGridExt* grid = picker.findChild<TDBGridExt*>("CustGrid");
    QTableView table;
    table.verticalHeader()->setMinimumSectionSize(0);
    // With the grid's row height and size, a repaint covers about as many rows as the picker's.
    table.verticalHeader()->setDefaultSectionSize(grid->rowHeight(0));
    table.setModel(&parties);
    table.resize(grid->size());
    table.show();
    Check(QTest::qWaitForWindowExposed(&table), "the table did not appear");
    const auto searchMemory = [&] {
        searched.clear();
        for (const QString& text : Searches) {
            searched.push_back(parties.Search(text));
            table.repaint();
        }
    };

    const int result = CompareTimes("picker", filterList, {{"", 0.30, searchServer}, {"memory", 1.20, searchMemory}});
    Check(listed == found && listed == searched, "the picker, the server and the memory find different parties");
    return result;
}
