// Repainting a window of cells at the end of 200,000 rows by 25 columns: against a bare QTableView with a trivial
// model, and against the same cell texts drawn with QPainter::drawText between grid lines. The three windows stand
// side by side, since the display server copies only the visible part of a covered window.

#include "Controls/grid/DBGridExt.h"
#include "platform/dataset/DataSource.h"
#include "platform/mysql/DBQuery.h"
#include "support/database/TestServer.h"

#include "support/Benchmark.h"

#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace {

// A window of 1200 pixels shows 16 columns of 75, so 450 cells ask for a little over 28 full rows.
constexpr int RowCount = 200'000, ColumnCount = 25, ColumnWidth = 75, Repaints = 20, MinCellsInWindow = 450;
constexpr QSize WindowSize(1200, 700);
// Leaves 50 pixels between neighbours for their frames; the third window starts at 2500, so the
// screen must be at least 3700 wide.
constexpr int WindowSpacing = 1250;

class CTrivialModel : public QAbstractTableModel {
public:
    int rowCount(const QModelIndex&) const override { return RowCount; }
    int columnCount(const QModelIndex&) const override { return ColumnCount; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Counts only the requests for text, about one for each painted cell, since the view also
        // asks for fonts, colours and alignment.
        TextsRead += role == Qt::DisplayRole;
        return role == Qt::DisplayRole ? QString::number(index.row() + index.column()) : QVariant();
    }

    mutable int TextsRead = 0;
};

/// The texts of the grid's cells in sight, drawn straight into their cells between grid lines.
class CDrawnTexts : public QWidget {
public:
    // Copies the texts once, so painting later costs no model access. The grid must already be
    // shown and scrolled to its end, because the rows are taken from what its viewport shows now.
    explicit CDrawnTexts(const QTableView& grid) : FRowHeight(grid.rowHeight(grid.rowAt(0)))
    {
        const QAbstractItemModel& model = *grid.model();
        for (int row = grid.rowAt(0);
             row >= 0 && row < model.rowCount() && grid.rowViewportPosition(row) < grid.viewport()->height(); ++row) {
            QStringList& texts = FTexts.emplace_back();
            for (int column = 0; column < ColumnCount; ++column)
                texts << model.data(model.index(row, column)).toString();
        }
        // Qt no longer clears the background before painting, so paintEvent has to fill the whole
        // widget itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    mutable int CellsDrawn = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        const int bottom = int(FTexts.size()) * FRowHeight;
        painter.setPen(palette().mid().color());
        for (int column = 1; column <= ColumnCount; ++column)
            painter.drawLine(column * ColumnWidth - 1, 0, column * ColumnWidth - 1, bottom);
        for (int row = 1; row <= int(FTexts.size()); ++row)
            painter.drawLine(0, row * FRowHeight - 1, ColumnCount * ColumnWidth, row * FRowHeight - 1);
        for (int row = 0; row < int(FTexts.size()); ++row) {
            // Every third row is red, to change pens about as often as the grid does with its own
            // colouring.
            painter.setPen(row % 3 == 0 ? Qt::red : palette().text().color());
            // Stops at the first column that starts beyond the right edge: at 1200 pixels, columns
            // 0 to 15 are drawn and counted.
            for (int column = 0; column < ColumnCount && column * ColumnWidth < width(); ++column) {
                // Keeps the text off the lines: column 1 spans 77 to 146, between the lines at 74
                // and 149.
                const QRect cell(column * ColumnWidth + 2, row * FRowHeight, ColumnWidth - 5, FRowHeight - 1);
                painter.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, FTexts[row][column]);
                ++CellsDrawn;
            }
        }
    }

private:
    const int FRowHeight;
    std::vector<QStringList> FTexts;
};

QString ListSql()
{
    // The space in `seq % 1500` matters: without it, a later `arg()` would take `%15` for a place
    // marker.
    const QStringList kinds{"seq", "concat('Замовник ', seq)", "date '2020-01-01' + interval seq % 1500 day",
                            "seq * 1.37", "concat('ДГ-', seq)"};
    QStringList columns;
    // The five kinds repeat, so column 7 is a date (7 % 5 = 2) and c0 is the plain sequence
    // number, which the colouring in main relies on.
    for (int column = 0; column < ColumnCount; ++column)
        columns += QString("%1 as c%2").arg(kinds[column % kinds.size()]).arg(column);
    return QString("select %1 from seq_1_to_%2").arg(columns.join(',')).arg(RowCount);
}

void ShowApart(QWidget& window, int place)
{
    window.resize(WindowSize);
    window.move(place * WindowSpacing, 0);
    window.show();
    Check(QTest::qWaitForWindowExposed(&window), "the window did not appear");
}

/// Each window is flushed whole, so none may be covered or stand beyond the screen.
void CheckApart(const std::vector<const QWidget*>& windows)
{
    // The frame geometry includes the title bar and borders, which can overlap even where the
    // contents do not.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QWidget* window : windows) {
        Check(screen.contains(window->frameGeometry()), "a window does not fit the screen");
        for (const QWidget* other : windows)
            Check(other == window || !other->frameGeometry().intersects(window->frameGeometry()), "windows overlap");
    }
}

// The returned function holds the view by reference, so the view must outlive it.
std::function<void()> Repainting(QTableView& view, int place)
{
    ShowApart(view, place);
    return [&view] {
        for (int round = 0; round < Repaints; ++round) {
            // Repainting a widget leaves out its opaque children, the cell area among them.
            view.viewport()->update();
            // Paints before it returns, so each of the 20 rounds is a real painting; updates alone
            // would be merged into one by the event loop.
            view.repaint();
        }
    };
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const auto connection = CTestServer::Instance().CreateDatabase("bench");
    TDBQuery query(*connection, ListSql());
    query.Open();
    TDataSource source;
    source.SetDataSet(&query);

    TDBGridExt grid;
    // The columns are made from the query's fields, so the query has to be open by now.
    for (const TField* field : query.GetFields())
        grid.AddColumn(field->GetFieldName(), field->GetFieldName(), ColumnWidth, field->IsNumeric() ? ",0.00" : "");
    grid.SetDataSource(&source);
    int cellsDrawn = 0;
    grid.OnPreDrawColumnCell = [&](TRect&, int, TColumn*, TGridDrawState, bool hilite, bool&) {
        ++cellsDrawn;
        if (!hilite && query.FieldByName("c0")->GetAsInteger() % 3 == 0)
            grid.GetCanvas()->FontColor = clRed;
    };
    const auto ours = Repainting(grid, 0);
    // Brings the grid to the last rows, as scrollToBottom does for the table.
    query.Last();

    CTrivialModel model;
    QTableView table;
    table.horizontalHeader()->setDefaultSectionSize(ColumnWidth);
    // Lets the rows be as low as the grid's, whatever minimum the style sets, so that both windows
    // show about the same number of cells.
    table.verticalHeader()->setMinimumSectionSize(0);
    table.verticalHeader()->setDefaultSectionSize(grid.rowHeight(0));
    table.setModel(&model);
    const auto reference = Repainting(table, 1);
    table.scrollToBottom();

    // Lets pending layout and scrolling finish before the texts in sight are copied from the grid.
    QApplication::processEvents();
    CDrawnTexts texts(grid);
    ShowApart(texts, 2);
    CheckApart({&grid, &table, &texts});
    const auto drawTexts = [&texts] {
        for (int round = 0; round < Repaints; ++round)
            texts.repaint();
    };

    // A window that is not really painted would be very fast.
    const auto checked = [](const std::function<void()>& repaint, int& cells) {
        // Refers to `repaint`, which is a temporary made at the call, so the result may be used
        // only within the same full expression, as in the return below.
        return [&] {
            // The counters also grow with paintings outside the timing, so each round starts from
            // zero and must reach 20 * 450 = 9000.
            cells = 0;
            repaint();
            Check(cells >= Repaints * MinCellsInWindow, "too few cells were painted");
        };
    };
    QApplication::processEvents();
    return CompareTimes(
        "scroll", checked(ours, cellsDrawn),
        {{"", 2.0, checked(reference, model.TextsRead)}, {"text", 1.20, checked(drawTexts, texts.CellsDrawn)}});
}
