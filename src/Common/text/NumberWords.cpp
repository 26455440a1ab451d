#include "Common/text/NumberWords.h"

#include "Common/localization/Localization.h"

namespace {

constexpr const char* BelowTwenty[] = {"нуль",        "один",        "два",        "три",          "чотири",
                                       "п'ять",       "шість",       "сім",        "вісім",        "дев'ять",
                                       "десять",      "одинадцять",  "дванадцять", "тринадцять",   "чотирнадцять",
                                       "п'ятнадцять", "шістнадцять", "сімнадцять", "вісімнадцять", "дев'ятнадцять"};
constexpr const char* TensFromTwenty[] = {"двадцять",  "тридцять", "сорок",      "п'ятдесят",
                                          "шістдесят", "сімдесят", "вісімдесят", "дев'яносто"};
constexpr const char* Hundreds[] = {"сто",     "двісті", "триста",   "чотириста", "п'ятсот",
                                    "шістсот", "сімсот", "вісімсот", "дев'ятсот"};

struct CScale {
    qint64 Value;
    TGender Gender;
    const char *One, *Few, *Many;
};

constexpr CScale Scales[] = {
    {1'000'000'000'000, GenderMasculine, "трильйон", "трильйони", "трильйонів"},
    {1'000'000'000, GenderMasculine, "мільярд", "мільярди", "мільярдів"},
    {1'000'000, GenderMasculine, "мільйон", "мільйона", "мільйонів"},
    {1'000, GenderFeminine, "тисяча", "тисячі", "тисяч"},
};
constexpr qint64 FirstUnspelled = Scales[0].Value * 1000;

const char* UnitsWord(int units, int gender)
{
    if (gender == GenderFeminine && units <= 2)
        return units == 1 ? "одна" : "дві";
    return gender == GenderNeuter && units == 1 ? "одне" : BelowTwenty[units];
}

void AddGroup(QStringList& words, int group, int gender)
{
    if (group >= 100)
        words << Hundreds[group / 100 - 1];
    int rest = group % 100;
    if (rest >= 20) {
        words << TensFromTwenty[rest / 10 - 2];
        rest %= 10;
    }
    if (rest > 0)
        words << UnitsWord(rest, gender);
}

} // namespace

QString ChoosePluralForm(qint64 count, const QString& one, const QString& few, const QString& many)
{
    const int lastTwo = std::abs(int(count % 100));
    const int last = lastTwo % 10;
    if (lastTwo / 10 == 1 || last == 0 || last > 4)
        return many;
    return last == 1 ? one : few;
}

QString NumberToWords(qint64 number, int gender)
{
    if (number <= -FirstUnspelled || number >= FirstUnspelled)
        return QString::number(number);

    QStringList words;
    if (number < 0)
        words << "мінус";
    number = std::abs(number);
    for (const CScale& scale : Scales) {
        if (const int group = int(number / scale.Value % 1000)) {
            AddGroup(words, group, scale.Gender);
            words << ChoosePluralForm(group, scale.One, scale.Few, scale.Many);
        }
    }
    if (gender >= GenderMasculine && gender <= GenderNeuter)
        AddGroup(words, int(number % 1000), gender);

    for (QString& word : words)
        word = Localize(word);
    return words.join(u' ');
}

QString MoneyToWords(qint64 amount)
{
    return NumberToWords(amount, GenderFeminine) + u' ' + Localize("гривень");
}
