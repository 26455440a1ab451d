/*
 * Parses RTF in one pass: the lexer's tokens change the state of the current group or add text,
 * and the body builder assembles paragraphs and tables from it. Opening a group saves the state
 * and closing it restores the saved one, so formats end with their group. Text is routed by the
 * group's destination to the body, a font name, the colour table, a field's instruction or a
 * picture. Encoded bytes wait in a buffer that must be flushed before the font or the destination
 * changes. Fonts and colours are looked up by number when used, so their tables have to come
 * before the text.
 */
#include "platform/richtext/RtfReader.h"

#include "platform/richtext/RtfBody.h"
#include "platform/richtext/RtfCodePages.h"
#include "platform/richtext/RtfLexer.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Text.h"

#include <QRegularExpression>

namespace {

// Groups nested deeper than this are skipped whole, which bounds the stack of saved states.
constexpr size_t DeepestGroup = 256;
constexpr int LongestLength = 31680; // twips: 22 inches

/// Where the text of a group goes.
enum class TDestination { Body, FontTable, ColorTable, FieldInstruction, Picture };

/// What a group inherits, and what comes back when it ends.
struct CGroupState {
    TDestination Destination = TDestination::Body;
    CTextStyle Style;
    CParagraphFormat Format;
    int Font = 0;
    int FallbackLength = 1;
    bool InTable = false;
    bool Hidden = false;
};

struct CFont {
    QString Name;
    // Zero leaves the choice to the document's code page.
    int CodePage = 0;
};

// Data arrives as hex text or as a binary block. The format stays null until a word names PNG or
// JPEG, and a picture without one is dropped.
struct CPictureData {
    QByteArray Hex, Bytes;
    const char* Format = nullptr;
    QSizeF Goal{0, 0}, Scale{1, 1};
};

double ToUnits(int twips)
{
    // 1440 twips give 96 units. Clamping keeps damaged numbers from producing absurd layouts: the
    // result lies within 2112 units either way.
    return std::clamp(twips, -LongestLength, LongestLength) / TwipsPerUnit;
}

template <class Value>
const Value* LookUp(const std::map<std::string_view, Value>& table, std::string_view word)
{
    const auto found = table.find(word);
    return found == table.end() ? nullptr : &found->second;
}

/// The target of `HYPERLINK "target"`; empty for any other field.
QString LinkOfField(const QString& instruction)
{
    static const QRegularExpression link(R"re(^\s*HYPERLINK\s+(?:"([^"]*)"|([^\s\\]\S*)))re");
    const auto match = link.match(instruction);
    // At most one of the two alternatives has matched and the other is empty, so joining them
    // yields the target, quoted or not.
    return match.captured(1) + match.captured(2);
}

class CRtfParser {
public:
    explicit CRtfParser(QByteArrayView rtf) : FLexer(rtf), FRawTextIsUtf8(rtf.isValidUtf8()) {}

    TRichText Parse()
    {
        for (CRtfToken token = FLexer.Next(); token.Kind != CRtfToken::End; token = FLexer.Next()) {
            Take(token);
            // The group that opened the document has closed, and whatever follows it is ignored.
            if (FOuterStates.empty())
                break;
        }
        // Input that breaks off inside a group may leave bytes waiting.
        FlushBytes();
        // Closing the outer group has already restored the initial state, so the last paragraph
        // takes the format remembered from the group that closed last.
        return FBody.Finish(FLastFormat);
    }

private:
    void Take(CRtfToken token)
    {
        // This comes first because replacement characters must reach neither the byte buffer nor
        // the text. It may also shorten the token.
        if (SkipFallback(token))
            return;
        // Escaped bytes are not decoded one by one: in `\'83\'41` with page 932 both bytes form
        // one character.
        if (token.Kind == CRtfToken::EscapedByte) {
            FBytes += char(*token.Parameter);
            return;
        }
        if (token.Kind == CRtfToken::Text)
            return TakeRawText(QByteArrayView(token.Bytes));

        // The waiting bytes belong to the state before this token, so they are decoded before a
        // word or brace can change font, destination or visibility.
        FlushBytes();
        // The mark set by `\*` holds for the next word or brace and is cleared here before that is
        // handled.
        const bool optional = std::exchange(FNextWordIsOptional, false);
        if (token.Kind == CRtfToken::GroupStart)
            StartGroup();
        else if (token.Kind == CRtfToken::GroupEnd)
            EndGroup();
        else if (token.Kind == CRtfToken::Binary)
            FPicture.Bytes = QByteArrayView(token.Bytes).toByteArray();
        else if (!TakeDestination(token.Bytes, optional))
            TakeWord(token.Bytes, token.Parameter);
    }

    /// Behind `\u` stands what older readers show in its place.
    bool SkipFallback(CRtfToken& token)
    {
        // A replacement never reaches past a brace, even if fewer characters were found than
        // announced.
        if (token.Kind == CRtfToken::GroupStart || token.Kind == CRtfToken::GroupEnd)
            FFallbackLeft = 0;
        if (FFallbackLeft == 0)
            return false;
        // An escaped byte or a word counts as one character.
        if (token.Kind != CRtfToken::Text) {
            --FFallbackLeft;
            return true;
        }
        // With one character left to skip, `?abc` loses its question mark and `abc` goes on as
        // ordinary text.
        const size_t skipped = std::min(FFallbackLeft, token.Bytes.size());
        FFallbackLeft -= skipped;
        token.Bytes.remove_prefix(skipped);
        return token.Bytes.empty();
    }

    void StartGroup()
    {
        // The lexer also passes the closing brace, so no unmatched group end reaches the stack
        // later.
        if (FOuterStates.size() == DeepestGroup)
            FLexer.SkipGroup();
        else
            FOuterStates.push_back(FState);
    }

    void EndGroup()
    {
        if (FOuterStates.empty())
            return;
        // Groups nested inside a picture inherit its destination; the picture is complete only
        // when the outermost of them closes. It must be added before the state is restored, since
        // it takes the current style.
        if (FState.Destination == TDestination::Picture && FOuterStates.back().Destination != TDestination::Picture)
            FinishPicture();
        FLastFormat = FState.Format;
        FState = std::move(FOuterStates.back());
        FOuterStates.pop_back();
    }

    // True means that the word is dealt with. Known destinations are entered even behind `\*`,
    // while other words behind it cause their group to be skipped.
    bool TakeDestination(std::string_view word, bool optional)
    {
        static const std::map<std::string_view, TDestination> read = {{"fonttbl", TDestination::FontTable},
                                                                      {"colortbl", TDestination::ColorTable},
                                                                      {"fldinst", TDestination::FieldInstruction},
                                                                      {"pict", TDestination::Picture}};
        static const std::set<std::string_view> skipped = {
            "stylesheet", "info",     "header",     "headerl",           "headerr",     "headerf", "footer",
            "footerl",    "footerr",  "footerf",    "footnote",          "pn",          "xe",      "tc",
            "listtable",  "template", "nonshppict", "listoverridetable", "nonesttables"};

        if (const TDestination* destination = LookUp(read, word)) {
            FState.Destination = *destination;
            if (*destination == TDestination::Picture)
                FPicture = {};
            return true;
        }
        // `shppict` is entered although it is marked optional, and its twin `nonshppict` is
        // skipped, so a picture stored in both forms appears once.
        if (word == "shppict" || !(optional || skipped.contains(word)))
            return false;
        // Skipping consumes the closing brace, so the state saved for this group has to be taken
        // back here.
        FLexer.SkipGroup();
        EndGroup();
        return true;
    }

    // The order matters: characters are tried before all formats, and within a picture only its
    // own words are tried after them. A link is set from the instruction gathered before
    // `\fldrslt`, and ends with the result's group.
    void TakeWord(std::string_view word, std::optional<int> parameter)
    {
        const int number = parameter.value_or(0);
        if (word == "*")
            FNextWordIsOptional = true;
        else if (word == "field")
            FFieldInstruction.clear();
        else if (word == "fldrslt")
            FState.Style.Link = LinkOfField(FFieldInstruction);
        else if (TakeCharacter(word, number))
            return;
        else if (FState.Destination == TDestination::Picture)
            TakePictureWord(word, number);
        else if (!TakeHeaderWord(word, number) && !TakeStyleWord(word, parameter) && !TakeParagraphWord(word, number))
            TakeTableWord(word, number);
    }

    bool TakeCharacter(std::string_view word, int number)
    {
        static const std::map<std::string_view, char16_t> characters = {
            {"\\", u'\\'},     {"{", u'{'},        {"}", u'}'},         {"~", u'\u00A0'},    {"_", u'\u2011'},
            {"tab", u'\t'},    {"bullet", u'•'},   {"emdash", u'—'},    {"endash", u'–'},    {"line", u'\u2028'},
            {"lquote", u'‘'},  {"rquote", u'’'},   {"ldblquote", u'“'}, {"rdblquote", u'”'}, {"emspace", u'\u2003'},
            {"enspace", u' '}, {"nestcell", u'\t'}};
        if (const char16_t* character = LookUp(characters, word)) {
            AddText(QChar(*character));
        } else if (word == "u") {
            // RTF writes codes above 32767 as negative numbers. The cast undoes this: -3913
            // becomes 0xF0B7, which is then replaced by a bullet.
            AddText(ReplaceSymbol(char16_t(number)));
            FFallbackLeft = FState.FallbackLength;
        } else if (word == "uc") {
            // A negative count would turn into a huge one in the unsigned counter and swallow the
            // text that follows.
            FState.FallbackLength = std::max(number, 0);
        } else {
            return false;
        }
        return true;
    }

    bool TakeHeaderWord(std::string_view word, int number)
    {
        static const std::map<std::string_view, int> channelShifts = {{"red", 0}, {"green", 8}, {"blue", 16}};
        // The parts are joined with red in the lowest byte: red 255 and green 128 give 0x80FF. The
        // value stays unset if no part is named, which differs from black. In the font table `\f`
        // starts an entry; elsewhere it is left to the style words.
        if (const int* shift = LookUp(channelShifts, word))
            FNextColor = FNextColor.value_or(0) | (number & 0xFF) << *shift;
        else if (word == "ansicpg")
            FCodePage = number;
        else if (word == "deff")
            FState.Font = FDefaultFont = number;
        else if (word == "f" && FState.Destination == TDestination::FontTable)
            FFonts[FState.Font = number] = {};
        else if (word == "fcharset")
            FFonts[FState.Font].CodePage = CodePageOfCharset(number);
        else
            return false;
        return true;
    }

    // A switch without a number turns its style on and one with 0 turns it off, because an absent
    // number compares unequal to 0. Sizes come in half-points: `\fs21` is 10.5 points, and a
    // missing number means 12.
    bool TakeStyleWord(std::string_view word, std::optional<int> parameter)
    {
        static const std::map<std::string_view, TFontStyle> switches = {
            {"b", fsBold},         {"i", fsItalic},      {"strike", fsStrikeOut}, {"ul", fsUnderline},
            {"uldb", fsUnderline}, {"uld", fsUnderline}, {"ulw", fsUnderline},    {"ulth", fsUnderline}};
        static const std::map<std::string_view, int> elevations = {{"super", 1}, {"sub", -1}, {"nosupersub", 0}};
        CTextStyle& style = FState.Style;
        const int number = parameter.value_or(0);
        if (const TFontStyle* switched = LookUp(switches, word))
            style.Styles.Include(*switched, parameter != 0);
        else if (const int* elevation = LookUp(elevations, word))
            style.Elevation = *elevation;
        else if (word == "ulnone")
            style.Styles.Exclude(fsUnderline);
        else if (word == "v")
            FState.Hidden = parameter != 0;
        else if (word == "f")
            FState.Font = number;
        else if (word == "fs")
            style.Size = std::clamp(parameter.value_or(24), 2, 800) / 2.0;
        else if (word == "cf")
            style.Color = ColorAt(number);
        else if (word == "highlight" || word == "chcbpat")
            style.Background = ColorAt(number);
        else if (word == "plain")
            ResetStyle();
        else
            return false;
        return true;
    }

    void ResetStyle()
    {
        // The link comes from the field and not from character formatting, so `\plain` inside a
        // field's result must not remove it.
        FState.Style = {.Link = FState.Style.Link};
        FState.Font = FDefaultFont;
        FState.Hidden = false;
    }

    bool TakeParagraphWord(std::string_view word, int number)
    {
        static const std::map<std::string_view, Qt::AlignmentFlag> alignments = {
            {"ql", Qt::AlignLeft}, {"qr", Qt::AlignRight}, {"qc", Qt::AlignHCenter}, {"qj", Qt::AlignJustify}};
        static const std::map<std::string_view, double CParagraphFormat::*> distances = {
            {"li", &CParagraphFormat::LeftIndent},
            {"ri", &CParagraphFormat::RightIndent},
            {"sb", &CParagraphFormat::SpaceBefore},
            {"sa", &CParagraphFormat::SpaceAfter}};
        if (const auto* alignment = LookUp(alignments, word)) {
            FState.Format.Align = *alignment;
        } else if (const auto* distance = LookUp(distances, word)) {
            // Negative margins and spacing become 0; just the first indent below may be negative,
            // as hanging list items need it.
            FState.Format.*(*distance) = std::max(ToUnits(number), 0.0);
        } else if (word == "fi") {
            FState.Format.FirstIndent = ToUnits(number);
        } else if (word == "pard") {
            FState.Format = {};
            // `\pard` also leaves the table, so `\intbl` takes effect only when it comes after it.
            FState.InTable = false;
        } else if (word == "par" || word == "sect" || word == "\n" || word == "\r") {
            // A backslash before a line break means the same as `\par`.
            EndParagraph(FState.InTable);
        } else {
            return false;
        }
        return true;
    }

    void TakeTableWord(std::string_view word, int number)
    {
        static const std::map<std::string_view, Qt::Edge> sides = {{"clbrdrl", Qt::LeftEdge},
                                                                   {"clbrdrr", Qt::RightEdge},
                                                                   {"clbrdrt", Qt::TopEdge},
                                                                   {"clbrdrb", Qt::BottomEdge}};
        // A side word alone draws nothing. It selects the side, and a line style that follows adds
        // the border.
        if (const Qt::Edge* side = LookUp(sides, word)) {
            FBody.NextBorder = *side;
        } else if (word == "intbl") {
            FState.InTable = true;
        } else if (word == "cell") {
            // The text before `\cell` belongs to the cell even without `\intbl`. An empty cell
            // gets an empty paragraph here.
            EndParagraph(true);
            FBody.EndCell();
        } else if (word == "row") {
            FBody.EndRow();
        } else if (word == "trowd") {
            FBody.StartRowDefinition();
        } else if (word == "trleft") {
            // This shifts the left side of the first cell, so it has to come between `\trowd` and
            // the first `\cellx`.
            FBody.NextCellLeft = ToUnits(number);
        } else if (word == "cellx") {
            FBody.DefineCell(ToUnits(number));
        } else if (word == "clcbpat") {
            FBody.NextCell.Background = ColorAt(number);
        } else if (word == "brdrs" || word == "brdrdb" || word == "brdrth" || word == "brdrhair") {
            // With no side selected, as after `\cellx`, this adds nothing; border words of
            // paragraphs therefore leave the cells alone.
            FBody.NextCell.Borders |= FBody.NextBorder;
        }
    }

    void TakePictureWord(std::string_view word, int number)
    {
        // Percent: 50 gives 0.5. Zero and negative values count as 1 percent, so a picture never
        // vanishes or flips.
        const double scale = std::clamp(number, 1, 1000) / 100.0;
        if (word == "pngblip")
            FPicture.Format = "PNG";
        else if (word == "jpegblip")
            FPicture.Format = "JPEG";
        else if (word == "picwgoal")
            FPicture.Goal.setWidth(ToUnits(number));
        else if (word == "pichgoal")
            FPicture.Goal.setHeight(ToUnits(number));
        else if (word == "picscalex")
            FPicture.Scale.setWidth(scale);
        else if (word == "picscaley")
            FPicture.Scale.setHeight(scale);
    }

    void FinishPicture()
    {
        const CPictureData data = std::exchange(FPicture, {});
        if (!data.Format)
            return;
        const QImage image = QImage::fromData(data.Bytes + QByteArray::fromHex(data.Hex), data.Format);
        // If either side of the goal is missing or not positive, the size in pixels serves
        // instead. A goal of 1440 twips scaled by 50 percent is 48 units wide.
        const QSizeF size = data.Goal.isEmpty() ? QSizeF(image.size()) : data.Goal;
        if (!image.isNull())
            FBody.AddPicture(image, {size.width() * data.Scale.width(), size.height() * data.Scale.height()},
                             CurrentStyle());
    }

    void TakeRawText(QByteArrayView bytes)
    {
        if (FState.Destination == TDestination::Picture) {
            // Inside a picture, raw text is hex digits and is decoded as a whole when the picture
            // ends.
            FPicture.Hex += bytes;
        } else if (FRawTextIsUtf8 && std::any_of(bytes.begin(), bytes.end(), [](char c) { return c & 0x80; })) {
            // Earlier bytes go out first to keep the order. The lexer cuts text at ASCII
            // characters alone, so no UTF-8 sequence is split.
            FlushBytes();
            AddText(QString::fromUtf8(bytes));
        } else {
            FBytes += bytes;
        }
    }

    /// Bytes wait for what follows them, since a character may take two.
    void FlushBytes()
    {
        if (FBytes.isEmpty())
            return;
        // The font's page wins over the document's, and an unknown font has page 0.
        const int fontPage = FFonts.value(FState.Font).CodePage;
        AddText(DecodeCodePage(std::exchange(FBytes, {}), fontPage != 0 ? fontPage : FCodePage));
    }

    void AddText(const QString& text)
    {
        if (FState.Destination == TDestination::FontTable) {
            FFonts[FState.Font].Name += text;
        } else if (FState.Destination == TDestination::ColorTable) {
            // A semicolon ends a colour. The table usually starts with a bare one, so index 0
            // becomes `clNone`, the automatic colour, and the first named colour gets index 1.
            for (qsizetype ends = text.count(';'); ends > 0; --ends)
                FColors.append(std::exchange(FNextColor, {}).value_or(clNone));
        } else if (FState.Destination == TDestination::FieldInstruction) {
            FFieldInstruction += text;
        } else if (FState.Destination == TDestination::Body && !FState.Hidden) {
            // Hidden text is dropped, as is text whose destination is a picture.
            FBody.AddText(text, CurrentStyle());
        }
    }

    void EndParagraph(bool inTable)
    {
        // Paragraph marks in a font table or a field's instruction must not break the body.
        if (FState.Destination == TDestination::Body)
            FBody.EndParagraph(FState.Format, CurrentStyle(), inTable);
    }

    CTextStyle CurrentStyle() const
    {
        CTextStyle style = FState.Style;
        // Names in the font table end with a semicolon; without one, `left(-1)` keeps the whole
        // name. A symbol font's name is left out, since its characters have become bullets that an
        // ordinary font can show.
        if (const CFont font = FFonts.value(FState.Font); font.CodePage != SymbolCodePage)
            style.FontName = font.Name.left(font.Name.indexOf(';')).trimmed();
        return style;
    }

    // Indexes outside the table, negative ones too, give `clNone`.
    TColor ColorAt(int index) const { return FColors.value(index, clNone); }

    CRtfLexer FLexer;
    // Decided once for the whole source: a single invalid sequence makes all raw bytes follow the
    // code pages.
    const bool FRawTextIsUtf8;
    CGroupState FState;
    std::vector<CGroupState> FOuterStates;
    CParagraphFormat FLastFormat;
    CRtfBody FBody;

    int FCodePage = 1251;
    int FDefaultFont = 0;
    QHash<int, CFont> FFonts;
    QList<TColor> FColors;
    // Unset until a colour part is read, and again after each semicolon.
    std::optional<TColor> FNextColor;

    QByteArray FBytes;
    size_t FFallbackLeft = 0;
    bool FNextWordIsOptional = false;
    QString FFieldInstruction;
    CPictureData FPicture;
};

TRichText PlainParagraphs(const QString& text)
{
    TRichText paragraphs;
    for (const QString& line : SplitLines(text))
        paragraphs.push_back(CParagraph{.Runs = {{.Text = line}}});
    return paragraphs;
}

} // namespace

TRichText ParseRtf(QByteArrayView rtf)
{
    // Blanks around the RTF are ignored, but plain text is decoded from the untrimmed bytes and
    // keeps its blank lines.
    const QByteArrayView content = rtf.trimmed();
    return content.startsWith("{\\rtf") ? CRtfParser(content).Parse() : PlainParagraphs(DecodeTextFile(rtf));
}
