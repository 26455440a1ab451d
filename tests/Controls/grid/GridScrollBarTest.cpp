/*
 * Checks that a grid's scroll bars look as the style would paint them, and that they stop calling
 * the style once they have been shown. Each change is applied to the same grid, so the states
 * build up; the window is then rendered normally and with both bars marked as under the mouse, and
 * the pictures must match. A last render counts the style's calls.
 */
#include "support/grid/TestGrid.h"

#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleOptionSlider>

namespace {

/// The application's style, counting the scroll bars it draws.
class CCountingStyle : public QProxyStyle {
public:
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        // The comparison adds 1 for a scroll bar and 0 for another control.
        Drawn += control == CC_ScrollBar;
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    // Mutable because the overridden drawing method is const.
    mutable int Drawn = 0;
};

QImage Rendered(QWidget& window, QImage::Format format)
{
    QImage image(window.size(), format);
    // A new QImage has undefined pixels, which could make two equal renders differ.
    image.fill(Qt::black);
    window.render(&image);
    return image;
}

} // namespace

TEST(GridScrollBar, ShowsWhatTheStyleDrawsAndDrawsItOnlyWhenThatChanges)
{
    CTestGrid table({{"a", ftInteger}, {"b", ftWideString, 200}}, {});
    // Text lengths run from 0 to 60: row 8 gives 8 % 7 * 10 = 10 letters.
    table.AddRows(1000, [](int row) { return TTestRow{row, QString(row % 7 * 10, u'x')}; });
    TDBGridExt* grid = table.Grid;
    grid->GetColumns()->GetColumn(1)->SetWidth(1500);
    Activate(grid);
    CCountingStyle style;
    QScrollBar* const bars[] = {grid->verticalScrollBar(), grid->horizontalScrollBar()};
    for (QScrollBar* bar : bars)
        bar->setStyle(&style);
    // The bars are drawn the style's own way while the mouse rests on them.
    const auto renderedByStyle = [&](QImage::Format format) {
        for (QScrollBar* bar : bars)
            bar->setAttribute(Qt::WA_UnderMouse, true);
        const QImage image = Rendered(table.Window, format);
        // Cleared again, or the next plain render would also take the style's path.
        for (QScrollBar* bar : bars)
            bar->setAttribute(Qt::WA_UnderMouse, false);
        return image;
    };

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as opened", [] {}},
        {"a row in the middle", [&] { table.Data.SetRecNo(500); }},
        {"the last row", [&] { table.Data.Last(); }},
        {"scrolled to the right", [&] { bars[1]->setValue(bars[1]->maximum()); }},
        {"a larger window", [&] { table.Window.resize(table.Window.size() + QSize(37, 23)); }},
        {"another palette",
         [&] {
             QPalette palette = grid->palette();
             palette.setColor(QPalette::Button, QColor(250, 220, 120));
             palette.setColor(QPalette::Base, QColor(40, 40, 60));
             grid->setPalette(palette);
         }},
        {"disabled", [&] { grid->setEnabled(false); }},
    };
    for (const auto& [name, change] : changes) {
        change();
        QCoreApplication::processEvents();
        for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
            const QImage kept = Rendered(table.Window, format);
            EXPECT_TRUE(kept == renderedByStyle(format)) << name << ' ' << format;
        }
        // Reset here because the comparisons above made the style draw the bars.
        style.Drawn = 0;
        Rendered(table.Window, QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(style.Drawn, 0) << name;
    }
}
