#include "Controls/grid/GridCanvas.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>

namespace {

constexpr QColor Paper(0xff, 0xff, 0xf0), Ink(0x20, 0x30, 0x90);

/// A white picture of the size and resolution, painted by the drawing with a painter of the direction.
QImage Painted(QSize size, Qt::LayoutDirection direction, const std::function<void(QPainter&)>& draw, int dpi = 96)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setLayoutDirection(direction);
    draw(painter);
    return image;
}

/// A line drawn the plain way: the head that can show, cut to its box unless it is left-aligned, then drawn as Qt
/// draws a text in a box.
void DrawPlainLine(QPainter& painter, QSize size, const QFont& font, const QString& text, Qt::Alignment alignment)
{
    const QRect cell(QPoint(), size);
    painter.fillRect(cell, Paper);
    painter.setFont(font);
    painter.setPen(Ink);
    const int margin = TGridCanvas::TextMargin;
    const QRect box = cell.marginsRemoved({margin, margin, margin, margin});
    const QString head = text.left(box.width() / 2 + 1);
    const QString shown =
        alignment & Qt::AlignLeft ? head : painter.fontMetrics().elidedText(head, Qt::ElideRight, box.width());
    painter.drawText(box, int(alignment) | Qt::TextSingleLine | Qt::TextExpandTabs, shown);
}

void DrawCanvasLine(TGridCanvas& canvas, QPainter& painter, QSize size, const QFont& font, const QString& text,
                    Qt::Alignment alignment)
{
    canvas.Painter = &painter;
    canvas.Font = font;
    canvas.FontColor = FromQColor(Ink);
    canvas.BrushColor = FromQColor(Paper);
    canvas.TextRect(TRect(0, 0, size.width(), size.height()), text, alignment);
}

/// The pixels where the two pictures differ, as "x,y" pairs, for the message of a failure.
std::string Differences(const QImage& first, const QImage& second)
{
    std::string differences;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (first.pixel(x, y) != second.pixel(x, y))
                differences += " " + std::to_string(x) + "," + std::to_string(y);
    return differences;
}

} // namespace

// One canvas draws every case, twice, so that lines are drawn both as they are first shaped and from the layouts
// that it keeps, in cells of other sizes and pictures of other resolutions than the ones they were shaped for.
TEST(GridCanvas, DrawsALineInTheSamePixelsAsTheCutAndDrawnText)
{
    const QString texts[] = {"1 234,56",
                             "-98 765 432,10",
                             "12345678901234567890123",
                             "Замовник 199999",
                             "ДГ-200000 Ґґ Її Єє Йй",
                             " 12,00  ",
                             "AVAWAY Ta To",
                             "ﬁ office ﬂ",
                             "a\tb",
                             "12 שלום 34",
                             "😀 12,5",
                             "W"};
    const int widths[] = {6, 30, 58, 75, 200};
    const int heights[] = {10, 17, 30};
    const Qt::Alignment alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    QFont bold("Liberation Sans", 10, QFont::Bold), italic("Times New Roman", 12);
    italic.setItalic(true);
    QFont underlined("DejaVu Sans", 9);
    underlined.setUnderline(true);
    const QFont fonts[] = {QFont(), QFont("Arial", 8), bold, italic, underlined};
    const int resolutions[] = {96, 144};

    // A widget's painter has the widget's direction; an image's takes each text's own.
    const Qt::LayoutDirection directions[] = {Qt::LeftToRight, Qt::LayoutDirectionAuto, Qt::RightToLeft};

    TGridCanvas canvas;
    for (int round = 0; round < 2; ++round)
        for (const int dpi : resolutions)
            for (const Qt::LayoutDirection direction : directions)
                for (const QFont& font : fonts)
                    for (const QString& text : texts)
                        for (const int width : widths)
                            for (const int height : heights)
                                for (const Qt::Alignment alignment : alignments) {
                                    const QSize size(width, height);
                                    const auto paint = [&](const std::function<void(QPainter&)>& draw) {
                                        return Painted(size, direction, draw, dpi);
                                    };
                                    const QImage drawn = paint([&](QPainter& painter) {
                                        DrawCanvasLine(canvas, painter, size, font, text, alignment);
                                    });
                                    const QImage plain = paint([&](QPainter& painter) {
                                        DrawPlainLine(painter, size, font, text, alignment);
                                    });
                                    EXPECT_TRUE(drawn == plain)
                                        << round << " " << dpi << " " << direction << " " << font.family().toStdString()
                                        << " " << text.toStdString() << " " << width << "×" << height << " "
                                        << alignment << ":" << Differences(drawn, plain);
                                }
}

// More lines than a canvas keeps: the first are drawn again after later ones have driven them out, and a grid's room
// for its cells shrinks again.
TEST(GridCanvas, DrawsTheSamePixelsOnceItHasDroppedLines)
{
    const QSize size(75, 20);
    const QFont font("DejaVu Sans", 9);
    TGridCanvas canvas;
    const auto expectSame = [&](int number, int room) {
        canvas.KeepRoomForCells(room);
        const QString text = "Замовник " + QString::number(number);
        for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
            const QImage drawn = Painted(size, Qt::LeftToRight, [&](QPainter& painter) {
                DrawCanvasLine(canvas, painter, size, font, text, alignment);
            });
            const QImage plain = Painted(
                size, Qt::LeftToRight, [&](QPainter& painter) { DrawPlainLine(painter, size, font, text, alignment); });
            EXPECT_TRUE(drawn == plain) << number << " " << room << " " << alignment << ":"
                                        << Differences(drawn, plain);
        }
    };
    for (const int room : {10, 10, 2000, 10})
        for (int number = 0; number < 3000; number += 1 + number % 3)
            expectSame(number, room);
}
