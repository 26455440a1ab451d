/*
 * Feeds RTF to LoadRtf and inspects the QTextDocument it fills, first as plain text, then through
 * cursors for formats and tables, and last through image fragments and resources. Damaged or
 * truncated input is expected to yield whatever text could be read.
 */
#include "support/main/Testing.h"

#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RtfReader.h"

#include <QBuffer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

namespace {

// Goes through toPlainText, which turns both paragraph and line separators into '\n', so \par and
// \line look alike in the expected texts.
QString TextOf(const QByteArray& rtf)
{
    QTextDocument document;
    LoadRtf(rtf, document);
    return document.toPlainText();
}

} // namespace

TEST(RtfReader, DecodesTextAndSkipsWhatItDoesNotKnow)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {R"({\rtf1\ansi\ansicpg1251 \'af\'e6\'e0\'ea})", "Їжак"},
        {"{\\rtf1\\ansicpg1251 \xAF\xE6\xE0\xEA}", "Їжак"},
        {R"({\rtf1 Їжак})", "Їжак"},
        {R"({\rtf1\ansicpg866 \'a0\'a1})", "аб"},
        {R"({\rtf1\ansicpg1252{\fonttbl{\f0\fcharset0 A;}{\f1\fcharset204 B;}{\f2\fcharset2 C;}}\'e9{\f1\'e9}\'e9\f2\'b7})",
         "éйé•"},
        {R"({\rtf1 \u1168?a{\uc2\u1169\'3f\'3fb}\uc0\u-10179\u-8704 c})", "Ґaґb😀c"},
        {R"({\rtf1 a\{\\\}\emdash\tab b\line c\par d})", "a{\\}—\tb\nc\nd"},
        {R"({\rtf1{\info{\title x}}{\*\new y{z}}{\header h}a\unknown5 {\v hidden}b{\*\x\bin2 }}}c})", "abc"},
        {R"({\rtf1 a}outside)", "a"},
        {R"({\rtf1 {\b cut sho)", "cut sho"},
        {R"({\rtf1\cf9\f7\fs-4\li99999999999 a\cell\row\row{\pict\pngblip zz}\bin999 b)", "\na\n"},
        {"{\\rtf1 a" + QByteArray(100000, '{') + QByteArray(100000, '}') + "b}", "ab"},
        {"просто\r\nтекст", "просто\nтекст"},
    };
    for (const auto& [rtf, expected] : cases)
        EXPECT_EQ(TextOf(rtf), expected) << rtf.left(100).data();
}

TEST(RtfReader, TakesAWordProcessorsFormatsListsTablesAndLinks)
{
    QTextDocument document;
    LoadRtf(ReadFileBytes(SourcePath("tests/platform/richtext/word-processor.rtf")), document);
    EXPECT_EQ(document.toPlainText().simplified(),
              "Новини ґанку Їжак з’їв яблуко – див. сайт. • перше • друге 1. один Київ 1 Львів 2 Кінець");
    // The cursor returned by find ends after the match, so charFormat gives the format of the
    // word's last character. A word that is not found gives a null cursor, which has no table
    // either; the text comparison above rules that out.
    const auto at = [&](const char* text) { return document.find(text); };
    EXPECT_EQ(at("Новини").blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(at("Новини").charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(at("Їжак").charFormat().fontWeight(), QFont::Normal);
    EXPECT_EQ(at("Їжак").charFormat().fontPointSize(), 12);
    EXPECT_TRUE(at("з’їв").charFormat().fontItalic());
    EXPECT_EQ(at("яблуко").charFormat().foreground().color(), Qt::red);
    EXPECT_EQ(at("сайт").charFormat().anchorHref(), "https://mezha.example/a");
    // The link's format must end with the link and not run on into the list.
    EXPECT_FALSE(at("перше").charFormat().isAnchor());
    EXPECT_LT(at("перше").blockFormat().textIndent(), 0);
    ASSERT_NE(at("Львів").currentTable(), nullptr);
    EXPECT_EQ(at("Львів").currentTable()->cellAt(at("Львів")).row(), 1);
    EXPECT_EQ(at("Кінець").currentTable(), nullptr);
}

TEST(RtfReader, ShowsPicturesAtTheirStatedSize)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (const auto& [format, word] : {std::pair{"PNG", "pngblip"}, {"JPEG", "jpegblip"}}) {
        QBuffer file;
        image.save(&file, format);
        // Goals are in twips, 1440 to the inch: at 96 pixels per inch 1500 is 100 pixels, halved
        // by the scale to 50, and 750 is 50. The hex digits are broken by newlines, which the
        // reader has to skip.
        const QByteArray picture = QByteArray("{\\pict\\") + word + "\\picwgoal1500\\pichgoal750\\picscalex50 " +
                                   file.data().toHex('\n') + "}";
        QTextDocument document;
        LoadRtf("{\\rtf1{\\*\\shppict" + picture + "}{\\nonshppict" + picture + "}}", document);
        // The picture is given twice, as \shppict and as its \nonshppict fallback, but must appear
        // once. The lines below need this fragment to exist, so a failure stops the test here.
        ASSERT_EQ(document.toRawText(), QString(QChar::ObjectReplacementCharacter));
        const QTextImageFormat shown = document.begin().begin().fragment().charFormat().toImageFormat();
        EXPECT_EQ(QSizeF(shown.width(), shown.height()), QSizeF(50, 50));
        EXPECT_EQ(document.resource(QTextDocument::ImageResource, shown.name()).value<QImage>().size(), image.size());
    }
}
