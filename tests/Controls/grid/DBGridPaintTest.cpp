/*
 * Judges the painting of the grid by its pixels: the grid is grabbed into an image, and colours or
 * the amount of drawn text are read at places taken from CellRect. Handlers set on the grid give
 * cells known colours or make them fail, so that a pixel tells which cell was painted and from
 * which row. Grabbing paints the grid again, so the tests also check that painting moves neither
 * the cursor nor the scroll position. Most checks read one pixel inside a cell's corner, where no
 * text is expected.
 */
#include "support/grid/TestGrid.h"

#include <QScrollBar>
#include <QTest>

namespace {

// Gives each row number its own colour: the low two bytes go into red and green, the rest into
// blue, whose top bit is set. Row 199999 is 0x30D3F and becomes red 0x3F, green 0x0D, blue 0x83.
// RGB keeps one byte of each part, which is why the red needs no mask.
TColor ColorOfNumber(int number)
{
    return RGB(number, number >> 8, 0x80 | number >> 16);
}

// Paints the whole grid for one pixel, so calling it row by row repeats the painting many times.
// The pixel lies one step inside the cell, off the lines around it.
TColor BackgroundOf(TDBGridExt* grid, int column, int row)
{
    const TRect cell = grid->CellRect(column, row);
    return FromQColor(grid->grab().toImage().pixelColor(cell.Left + 1, cell.Top + 1));
}

/// How many pixels of the area differ from the one near its corner.
int InkIn(TDBGridExt* grid, const QRect& area)
{
    // The image starts at the area's corner, so pixel (1, 1) is the background to compare with.
    // The area must be at least two pixels wide and high.
    const QImage image = grid->grab(area).toImage();
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixel(x, y) != image.pixel(1, 1);
    }
    return ink;
}

} // namespace

TEST(DBGridPaintOnScreen, ColoursFollowTheRowsOfAHugeTable)
{
    constexpr int rowCount = 200000;
    CTestGrid table({{"id", ftInteger}, {"twice", ftInteger}}, {});
    table.AddRows(rowCount, [](int row) { return TTestRow{row, 2 * row}; });
    TDBGridExt* grid = table.Grid;
    grid->SetReadOnly(true);
    // The colour comes from the table's current record, not from an argument, so it is right only
    // if the data stands on the painted row during the call. The highlighted row is left alone and
    // must show the highlight colour.
    grid->OnPreDrawColumnCell = [&](TRect&, int, TColumn*, TGridDrawState, bool hilite, bool&) {
        if (!hilite)
            grid->GetCanvas()->BrushColor = ColorOfNumber(table.Data.FieldByName("id")->GetAsInteger());
    };
    int scrolls = 0;
    table.Data.AfterScroll = [&](TDataSet*) { ++scrolls; };
    // Painting has to visit the other records and come back. The current row and the count of
    // AfterScroll calls are therefore noted first and must be the same after the visible rows were
    // painted. A wrong colour would mean that a row was painted from another row's data.
    const auto expectColours = [&] {
        const int current = table.Data.GetCurrentRow(), scrollsBefore = scrolls;
        const int top = grid->GetTopRow(), end = top + grid->GetVisibleRowCount();
        EXPECT_TRUE(current >= top && current < end && end <= rowCount);
        for (int row = top; row < end; ++row)
            EXPECT_EQ(BackgroundOf(grid, 1, row), row == current ? ColorToRGB(clHighlight) : ColorOfNumber(row)) << row;
        EXPECT_EQ(table.Data.GetCurrentRow(), current);
        EXPECT_EQ(scrolls, scrollsBefore);
        // The scroll bar follows the current row, not the row at the top.
        EXPECT_EQ(grid->verticalScrollBar()->value(), current);
    };

    Activate(grid);
    TurnWheel(grid->viewport(), -40);
    EXPECT_EQ(table.Data.GetCurrentRow(), 40);
    expectColours();

    QScrollBar* bar = grid->verticalScrollBar();
    // The point lies below the bar's upper button, taken to be as high as the bar is wide, and so
    // on the thumb, which is at the top after only 40 rows. It is mapped to the window because the
    // mouse events are sent there.
    const QPoint thumb = bar->mapTo(&table.Window, QPoint(bar->width() / 2, bar->width() + 8));
    const QPoint middle = thumb + QPoint(0, bar->height() / 2);
    QTest::mousePress(table.Window.windowHandle(), Qt::LeftButton, {}, thumb);
    QTest::mouseMove(table.Window.windowHandle(), middle);
    QTest::mouseRelease(table.Window.windowHandle(), Qt::LeftButton, {}, middle);
    // Half the bar's height is not exactly half the rows, as the buttons and the thumb take their
    // share, so only a third is required.
    EXPECT_GT(table.Data.GetCurrentRow(), rowCount / 3);
    expectColours();

    Press(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(table.Data.GetCurrentRow(), rowCount - 1);
    expectColours();

    // Record numbers count from 1: record 1000 is row 999. Put on visible row 3, it makes 999 - 3
    // = 996 the top row.
    table.Data.SetRecNo(1000);
    grid->SetActiveRecordRow(3);
    EXPECT_EQ(std::pair(grid->GetTopRow(), grid->GetActiveRecordRow()), std::pair(996, 3));
    // The filter leaves ids 0 and 1, so the top goes from 996 back to 0 and the bar ends at 1, the
    // last row.
    table.Data.SetFilter("id < 2");
    table.Data.SetFiltered(true);
    EXPECT_EQ(std::pair(grid->GetTopRow(), bar->maximum()), std::pair(0, 1));
}

TEST(DBGridPaint, ShowsAnEmptyBoxOnlyWhereItCanBeTickedAndNoRowWithoutData)
{
    CTestGrid table({{"done", ftBoolean}}, {{true}, {true}, {false}, {Null()}});
    TDBGridExt* grid = table.Grid;
    Activate(grid);
    // The first row is current, so the measured rows 1 to 3 are a ticked, an unticked and a null
    // one.
    const auto ink = [&](int row) { return InkIn(grid, grid->CellRect(0, row).ToQRect()); };
    EXPECT_GT(ink(2), 0);
    // A null draws the same box as false. Once the grid is read-only, the tick stays visible and
    // the empty box disappears.
    EXPECT_EQ(ink(3), ink(2));
    grid->SetReadOnly(true);
    EXPECT_GT(ink(1), 0);
    EXPECT_EQ(ink(2), 0);

    // Reopening leaves no rows to show; neither a highlight nor an empty box may be drawn.
    table.Data.Close();
    table.Data.Open();
    EXPECT_EQ(InkIn(grid, grid->viewport()->geometry()), 0);
}

TEST(DBGridPaint, AnInactiveHighlightTakesTheTextColourThatReadsBetter)
{
    CTestGrid table({{"a", ftInteger}}, {{1}});
    TDBGridExt* grid = table.Grid;
    // Keeps the colours of the last painted cell; with a single row and column there is no other.
    std::pair<TColor, TColor> used;
    grid->OnPreDrawColumnCell = [&](TRect&, int, TColumn*, TGridDrawState, bool, bool&) {
        used = {grid->GetCanvas()->BrushColor, grid->GetCanvas()->FontColor};
    };
    // Focus on another control makes the highlight inactive. The light colour then takes the dark
    // window text, and navy takes the highlight text.
    Focus(table.OtherControl);
    for (const auto& expected : {std::pair(RGB(255, 255, 200), clWindowText), std::pair(clNavy, clHighlightText)}) {
        grid->SetHighlightInactiveColor(expected.first);
        grid->grab();
        EXPECT_EQ(used, expected);
    }
    grid->SetHighlightInactiveColor(RGB(255, 255, 200));
    grid->setEnabled(false);
    grid->grab();
    EXPECT_EQ(used, std::pair(RGB(255, 255, 200), clWindowText)) << "the grid's colour, not the grey of its cells";
    grid->setEnabled(true);
    // With the focus back, the inactive colour no longer counts and the active one is used, first
    // the default and then the one set below.
    Focus(grid);
    grid->grab();
    EXPECT_EQ(used, std::pair(clHighlight, clHighlightText));
    grid->SetHighlightColor(clMaroon);
    grid->grab();
    EXPECT_EQ(used, std::pair(clMaroon, clHighlightText));
}

TEST(DBGridPaint, GluedTitlesShareTheirEqualLines)
{
    CTestGrid table({}, {});
    TDBGridExt* grid = table.Grid;
    // The second column is hidden afterwards, so that "A" and "A" become neighbours across it. The
    // first caption breaks its line with \r\n and the third with \n, which must make no difference
    // to the comparison.
    for (const char* caption : {"A\r\nx", "hidden", "A\ny", "A", "AB\nz"})
        grid->AddColumn("f", caption, 80);
    grid->GetColumn(1)->SetVisible(false);
    grid->SetOptionsExt({dgxTitleRowsGlued});
    Activate(grid);
    const int lineHeight = grid->fontMetrics().height();
    EXPECT_EQ(grid->CellRect(0, -1).Height(), 2 * lineHeight + 4);
    // A positive height is taken as it is. A negative one goes back to the height that the
    // captions need, two lines and 4 pixels.
    for (const auto& [height, shown] : {std::pair(60, 60), {-5, 2 * lineHeight + 4}}) {
        grid->SetTitleHeight(height);
        EXPECT_EQ(grid->CellRect(0, -1).Height(), shown) << height;
    }
    // Column 0 draws the common "A", while 2 and 3 leave their first line empty. Column 4 draws
    // its own, because "AB" only begins like its neighbour; whole lines are compared.
    for (const auto& [column, hasText] : {std::pair(0, true), {2, false}, {3, false}, {4, true}}) {
        const TRect title = grid->CellRect(column, -1);
        EXPECT_EQ(InkIn(grid, {title.Left, title.Top, 40, lineHeight}) > 0, hasText) << column;
    }
}

TEST(DBGridPaint, AFailingHandlerIsReportedOnce)
{
    CShownErrors errors;
    CTestGrid table({{"a", ftInteger}}, {{1}, {2}});
    // Fails in each cell of each painting, yet over several paintings a single report is expected.
    // The grid must also go on working: Down still reaches the second record.
    table.Grid->OnPreDrawColumnCell = [](auto&&...) { throw Exception("broken"); };
    Activate(table.Grid);
    table.Grid->grab();
    Press(table.Grid, Qt::Key_Down);
    EXPECT_EQ(errors.Take(), QStringList{"broken"});
    EXPECT_EQ(table.Data.GetField(0)->GetAsInteger(), 2);
}

TEST(DBGridPaint, HintsShowWhatDoesNotFit)
{
    CTestGrid table({{"name", ftWideString, 40}, {"note", ftWideMemo}, {"done", ftBoolean}},
                    {{"", "", true}, {"Довга назва", "a\nb", true}});
    TDBGridExt* grid = table.Grid;
    Activate(grid);
    const auto hint = [&](int column, int row) { return grid->HintAt(CellCentre(grid, column, row)).HintStr; };
    // The text fits if the column has room for it, 2 pixels of margin and the grid line. One pixel
    // less must bring the hint.
    const int fittingWidth = grid->fontMetrics().horizontalAdvance("Довга назва") + 2 + grid->GetGridLineWidth();
    grid->GetColumn(0)->SetWidth(fittingWidth);
    EXPECT_EQ(hint(0, 1), "");
    grid->GetColumn(0)->SetWidth(fittingWidth - 1);
    EXPECT_EQ(hint(0, 1), "Довга назва");
    // A negative line width becomes 0. The pixel freed by the line makes up for the missing one,
    // so the text fits again and the hint goes.
    grid->SetGridLineWidth(-3);
    EXPECT_EQ(std::pair(grid->GetGridLineWidth(), hint(0, 1)), std::pair(0, QString()));
    grid->SetGridLineWidth(1);

    EXPECT_EQ(hint(1, 1), "");
    // A memo gives no hint of its own accord; with this option its whole text is shown, line break
    // included.
    grid->SetOptionsExt({dgxMemoHint});
    EXPECT_EQ(hint(1, 1), "a\nb");
    // A tick that is too narrow has no text to show, but the title of the same column has.
    grid->GetColumn(2)->SetWidth(10);
    EXPECT_EQ(hint(2, 1), "");
    EXPECT_EQ(hint(2, -1), "done");

    // The data must stand on the row under the mouse during the call. The cursor is on the first
    // row, so the 2 can only come from the hinted one.
    grid->OnShowCellHint = [&](TRect&, THintInfo* info, TColumn*, bool& filled) {
        info->HintStr = QString::number(table.Data.GetRecNo());
        filled = true;
    };
    EXPECT_EQ(hint(2, 1), "2");
}

TEST(DBGridPaintOnScreen, MemoCellsShowEveryLineCutAtTheirEdge)
{
    // The first memo mixes both kinds of line break, a tab and a line longer than its cell; the
    // column after it is empty so that text running over would be seen.
    CTestGrid table(
        {{"num", ftWideString, 20},
         {"date", ftWideString, 10},
         {"done", ftBoolean},
         {"flag", ftWideString, 1},
         {"note", ftWideMemo},
         {"rest", ftWideString, 5}},
        {{"ДГ-1", "21.03.2017", true, "1", "Перший рядок\r\nдругий\tіз табуляцією\nтретій, довший за клітинку", ""},
         {"ДГ-2", "01.04.2017", false, "0", "один рядок", ""},
         {"ДГ-3", "15.05.2017", Null(), "", "", ""}});
    TDBGridExt* grid = table.Grid;
    const std::pair<const char*, const char*> columns[] = {{"num", "Договір\nномер"}, {"date", "Договір\nдата"},
                                                           {"done", "Виконано"},      {"flag", "Ознака"},
                                                           {"note", "Примітка"},      {"rest", "Інше"}};
    for (const auto& [field, caption] : columns)
        grid->AddColumn(field, caption, QString(field) == "note" ? 150 : 80);
    grid->GetColumn(3)->SetDrawMethod(cdmCheckMark);
    grid->SetOptionsExt({dgxHiliteRow, dgxTitleRowsGlued, dgxDrawMemoText, dgxDrawOrderMark});
    grid->SetOrderField("date");
    const int lineHeight = grid->fontMetrics().height();
    // Three text lines and 4 pixels of margin, enough for the three lines of the memo.
    grid->SetRowHeight(3 * lineHeight + 4);
    table.Window.resize(720, 320);
    Activate(grid);
    // Takes the highlight off the first row, in which the text is measured below.
    Press(grid, Qt::Key_Down);

    const TRect memo = grid->CellRect(4, 0);
    // Each line is measured in a strip of its own, so a missing line is found even when the others
    // are drawn.
    for (int line = 0; line < 3; ++line)
        EXPECT_GT(InkIn(grid, {memo.Left + 2, memo.Top + 2 + line * lineHeight, memo.Width() - 4, lineHeight}), 0)
            << line;
    // No ink in the empty neighbour proves that the long third line was cut at the edge of its
    // cell.
    EXPECT_EQ(InkIn(grid, grid->CellRect(5, 0).ToQRect().adjusted(0, 0, -1, -1)), 0);
    EXPECT_EQ(InkIn(grid, grid->CellRect(4, 2).ToQRect().adjusted(0, 0, -1, -1)), 0);
    KeepPicture(&table.Window, "grid");
    grid->SetReadOnly(true);
    KeepPicture(&table.Window, "grid-read-only");
}

TEST(DBGridPaint, FillsBesideAndBelowTheCellsWithItsColourAndTheLinesBetweenThem)
{
    CTestGrid table({{"a", ftInteger}, {"b", ftInteger}}, {{1, 2}, {3, 4}, {5, 6}});
    TDBGridExt* grid = table.Grid;
    // Three different colours tell the areas apart: the grid's own, the one that the handler gives
    // to the cells, and silver for the lines.
    const TColor own = ColorToRGB(grid->GetColor()), cells = RGB(250, 240, 200);
    grid->OnPreDrawColumnCell = [&](TRect&, int, TColumn*, TGridDrawState, bool, bool&) {
        grid->GetCanvas()->BrushColor = cells;
    };
    const QImage image = grid->grab().toImage();
    const auto colourAt = [&](int x, int y) { return FromQColor(image.pixelColor(x, y)); };

    // The cell in the last column and row: 3 pixels beyond its right or bottom edge lies outside
    // both the cells and their lines, and one pixel before its left or top edge lies on a line.
    // The checks on the image size keep these points inside the picture.
    const TRect last = grid->CellRect(1, 2);
    ASSERT_LT(last.Right + 4, image.width());
    ASSERT_LT(last.Bottom + 4, image.height());
    EXPECT_EQ(colourAt(last.Right + 3, last.Top + 1), own);
    EXPECT_EQ(colourAt(last.Left + 1, last.Bottom + 3), own);
    EXPECT_EQ(colourAt(last.Right + 3, last.Bottom + 3), own);
    EXPECT_EQ(colourAt(last.Left - 1, last.Top + 1), clSilver);
    EXPECT_EQ(colourAt(last.Left + 1, last.Top - 1), clSilver);
    EXPECT_EQ(colourAt(last.Left + 1, last.Top + 1), cells);
}

TEST(DBGridPaint, WhatNoCellCoversShowsTheLinesColour)
{
    // The handler fills its cell before it fails; the text of a cell without handlers fails before any fill.
    for (const bool failingHandler : {false, true}) {
        CShownErrors errors;
        CTestGrid table({{"a", ftInteger}, {"narrow", ftInteger}, {"c", ftInteger}}, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
        TDBGridExt* grid = table.Grid;
        // The line is wider than the middle column, so nothing of that column's cell is left to
        // paint and the lines' colour must show there.
        grid->SetGridLineWidth(2);
        grid->GetColumns()->GetColumn(1)->SetWidth(1);
        // The value 6 is in column c of the second row, so the painting fails in the middle of the
        // table, after some cells were drawn and before others.
        const auto failsAt6 = [&] { return table.Data.FieldByName("c")->GetAsInteger() == 6; };
        if (failingHandler) {
            grid->OnPreDrawColumnCell = [&](TRect&, int, TColumn* column, TGridDrawState, bool, bool&) {
                if (column->GetFieldName() == "c" && failsAt6())
                    throw Exception("broken");
            };
        } else {
            table.Data.FieldByName("c")->OnGetText = [&](TField*, QString&, bool) {
                if (failsAt6())
                    throw Exception("broken");
            };
        }
        const QImage image = grid->grab().toImage();
        // The report comes only after the painting, through the event loop, so the events must run
        // before the errors are taken.
        QCoreApplication::processEvents();
        EXPECT_EQ(errors.Take(), QStringList{"broken"}) << failingHandler;
        const auto colourIn = [&](int column, int row) {
            const TRect cell = grid->CellRect(column, row);
            return FromQColor(image.pixelColor(cell.Left + 1, cell.Top + 1));
        };

        const TColor own = ColorToRGB(grid->GetColor());
        // The cell left of the failing one was painted. The failing one shows the grid's colour
        // only if it was filled before the error, and the row below, not reached, keeps the colour
        // of the lines.
        EXPECT_EQ(colourIn(0, 1), own) << failingHandler;
        EXPECT_EQ(FromQColor(image.pixelColor(grid->CellRect(1, 1).Left, grid->CellRect(1, 1).Top + 1)), clSilver);
        EXPECT_EQ(colourIn(2, 1), failingHandler ? own : clSilver) << failingHandler;
        EXPECT_EQ(colourIn(0, 2), clSilver) << failingHandler;
        EXPECT_EQ(colourIn(2, 2), clSilver) << failingHandler;
    }
}
