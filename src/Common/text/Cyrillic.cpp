#include "Common/text/Cyrillic.h"

#include "platform/runtime/Encoding.h"

#include <string_view>

namespace {

constexpr std::u16string_view ExtraUpper = u"ЁЄІЇҐ";
constexpr std::u16string_view ExtraLower = u"ёєіїґ";
constexpr char16_t CaseDistance = 0x20;

constexpr std::u16string_view Lookalikes = u"ABCEHIKMOPTXaceiopxy`\x91\x92\x93\x94";
constexpr std::u16string_view LookalikeTargets = u"АВСЕНІКМОРТХасеіорху'''\"\"";

constexpr char16_t BlockStart = 0x400;
constexpr std::u16string_view BlockOrder =
    u"\u0483\u0484\u0485\u0486\u0487\u0482\u0488\u0489АаӒӓӐӑБбВвГгЃѓҒғӻӺҐґҕҔӶӷДдЂђЕеЀѐЁёӖӗҼҽҾҿӘәӚӛЄєЖжӝӜӂӁҖҗЗз"
    u"ӟӞҘҙѕЅИиЍѝӥӤІіӣӢҊҋЇїЙйјЈКкҟҞӄӃҜҝҡҠЌќҚқЛлЉљМмНнҢңҤҥһҺӇӈњЊОоӦӧӨөҨҩ"
    u"ӪӫӏӀПпҦҧРрСсҫҪТтҭҬћЋУуӱӰЎўӯӮӳӲүҮұҰФфХхӽӼӿӾҲҳЦцҴҵЧчҷҶҹҸӴӵӌӋЏџШшЩщ"
    u"ЪъЫыӸӹҍҌЬьӬӭЭэЮюЯѡѠѢѣѤѥѦѧѨѩѪѫяѭѬѮѯѰѱѲѳѵѴѶѷѹѸѻѺѼѽѾѿҁҀҏҎӅӆӉӊӍӎӔӕӠӡ";
static_assert(BlockOrder.size() == 256);

constexpr auto Ranks = [] {
    std::array<std::uint8_t, 256> ranks{};
    for (size_t rank = 0; rank < BlockOrder.size(); ++rank)
        ranks[BlockOrder[rank] - BlockStart] = std::uint8_t(rank);
    return ranks;
}();

QChar Mapped(QChar ch, std::u16string_view from, std::u16string_view to)
{
    const size_t index = from.find(ch.unicode());
    return index == from.npos ? ch : QChar(to[index]);
}

bool IsBetween(QChar ch, char16_t first, char16_t last)
{
    return ch.unicode() >= first && ch.unicode() <= last;
}

QChar UpperCharAt(QStringView text, qsizetype index)
{
    return index < text.size() ? UpperCharCyr(text[index]) : QChar();
}

} // namespace

QChar UpperCharCyr(QChar ch)
{
    if (IsBetween(ch, u'a', u'z') || IsBetween(ch, u'а', u'я'))
        return QChar(ch.unicode() - CaseDistance);
    return Mapped(ch, ExtraLower, ExtraUpper);
}

QChar LowerCharCyr(QChar ch)
{
    if (IsBetween(ch, u'A', u'Z') || IsBetween(ch, u'А', u'Я'))
        return QChar(ch.unicode() + CaseDistance);
    return Mapped(ch, ExtraUpper, ExtraLower);
}

bool IsLatLetter(QChar ch)
{
    return IsBetween(ch, u'A', u'Z') || IsBetween(ch, u'a', u'z');
}

bool IsCyrLetter(QChar ch)
{
    return IsCyrOrLatLetter(ch) && !IsLatLetter(ch);
}

bool IsCyrOrLatLetter(QChar ch)
{
    return UpperCharCyr(ch) != LowerCharCyr(ch);
}

QChar* StrUpperCyr(QChar* text)
{
    for (QChar* p = text; p && !p->isNull(); ++p)
        *p = UpperCharCyr(*p);
    return text;
}

void UpperCaseCyr(QString& text)
{
    std::ranges::transform(text, text.begin(), UpperCharCyr);
}

char16_t CollationKeyCyr(QChar ch)
{
    return IsBetween(ch, BlockStart, BlockStart + 0xFF) ? BlockStart + Ranks[ch.unicode() - BlockStart] : ch.unicode();
}

int CompareCharCyr(QChar a, QChar b)
{
    return CollationKeyCyr(a) - CollationKeyCyr(b);
}

int StrLICompCyr(QStringView a, QStringView b, qsizetype maxLen)
{
    for (qsizetype i = 0; i < maxLen; ++i) {
        const QChar left = UpperCharAt(a, i);
        const QChar right = UpperCharAt(b, i);
        if (left != right || left.isNull())
            return CompareCharCyr(left, right);
    }
    return 0;
}

const QChar* StrIPosCyr(QStringView text, QStringView sub)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (StrLICompCyr(text.sliced(i), sub, sub.size()) == 0)
            return text.data() + i;
    }
    return nullptr;
}

QChar LatinLookalikeToCyr(QChar ch)
{
    return Mapped(ch, Lookalikes, LookalikeTargets);
}

QChar* ReplaceLatinLookalikesRange(QChar* first, QChar* last)
{
    for (QChar* p = first; p && p != last && !p->isNull(); ++p)
        *p = LatinLookalikeToCyr(*p);
    return first;
}

void ReplaceLatinLookalikes(QString& text)
{
    std::ranges::transform(text, text.begin(), LatinLookalikeToCyr);
}

TCharType GetCyrillicCharType(char byte)
{
    const QChar ch = FromAnsi(QByteArrayView(&byte, 1)).front();
    if (IsCyrOrLatLetter(ch))
        return UpperCharCyr(ch) == ch ? TCharType::UpperLetter : TCharType::LowerLetter;
    if (IsBetween(ch, u'0', u'9'))
        return TCharType::Digit;
    if (IsBetween(ch, u'!', u'~') || ch == u'№')
        return TCharType::Punctuation;
    return IsBetween(ch, u'\t', u'\r') || ch == u' ' ? TCharType::Space : TCharType::Other;
}
