/*
 * Builds contract numbers from a template and a stored counter. GetNewDocumentNumber expands the
 * same template twice: first in key mode to find out which counter applies, then with the value
 * drawn from it. Reading and storing the counter are separate calls, so without the document lock
 * two sessions could draw the same value. DrawUnusedNumber repeats the draw until the number is
 * free.
 */
#include "app/documents/saving/DocumentNumber.h"

#include "Common/text/StringRoutines.h"
#include "app/data/Caches.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBSysDefines.h"
#include "app/data/MessException.h"
#include "app/data/OwnedFirmRoutines.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace {

constexpr int DefaultYearWidth = 4;
constexpr int DefaultCounterWidth = 6;
/// No column holds more, and a mistyped width must not eat the memory.
constexpr int MaxWidth = 255;
constexpr const char* NoNextNumber = "??? Не згенеровано черговий номер";

[[noreturn]] void Fail(const QString& reason)
{
    throw CMessException(reason + ". Неможливо отримати новий номер документу");
}

// Text that is not a number gives the fallback, 0 becomes 1 and 1000 becomes 255.
int ReadWidth(const QString& text, int fallback)
{
    return std::clamp(StrToIntDef(Trim(text), fallback), 1, MaxWidth);
}

// 42 at width 6 gives 000042; a longer value is not cut.
QString Padded(int value, int width)
{
    return PadStringIfShorter(QString::number(value), width, u'0', -1);
}

/// Reads the braces at `position`, if there are any, and moves past them.
QString TakeParameter(const QString& pattern, qsizetype& position)
{
    // Without a brace the position stays put, so the character is then read as ordinary text.
    if (position == pattern.size() || pattern[position] != u'{')
        return {};
    const qsizetype start = position + 1;
    const qsizetype end = pattern.indexOf(u'}', start);
    if (end < 0)
        Fail("Помилка в шаблоні номерів (не закрито дужки)");
    position = end + 1;
    return pattern.mid(start, end - start);
}

QString ExpandCode(QChar code, const QString& parameter, const CNumberParts& parts, bool keyMode)
{
    // The flag is compared exactly, so a lower-case "n" does not count.
    const auto unlessFlagged = [keyMode](const QString& flag, const QString& text) {
        return keyMode && flag == "N" ? QString() : text;
    };
    switch (code.unicode()) {
    case u'Y': {
        const QString trimmed = Trim(parameter);
        // For 2024, {2,N} gives "24" in the number and nothing in the key. Without the flag the
        // year is part of the key, so each distinct year text counts separately.
        const int width = ReadWidth(trimmed.section(u',', 0, 0), DefaultYearWidth);
        return unlessFlagged(trimmed.section(u',', 1), Padded(parts.Year, width).right(width));
    }
    case u'E':
        // Needed even if the flag would drop the code from the key.
        if (parts.ExecutorCode.isEmpty())
            Fail("Для виконавця не вказано код");
        return unlessFlagged(parameter, parts.ExecutorCode);
    case u'N':
        // Must precede the test below, as no counter has been drawn yet in key mode.
        if (keyMode)
            return {};
        if (IS_DB_NULL(parts.Counter))
            Fail(NoNextNumber);
        return Padded(parts.Counter, ReadWidth(parameter, DefaultCounterWidth));
    case u'W':
        return unlessFlagged(parameter, parts.WorkKindPrefix);
    case u'S':
        return keyMode ? QString() : parameter;
    default:
        return unlessFlagged(parameter, code);
    }
}

} // namespace

QString ExpandNumberTemplate(const QString& pattern, const CNumberParts& parts, bool keyMode)
{
    QString result;
    // The loop has no step of its own: the body and TakeParameter move the position.
    for (qsizetype position = 0; position < pattern.size();) {
        const QChar character = pattern[position++];
        if (character != u'%') {
            result += character;
            continue;
        }
        if (position == pattern.size())
            Fail("Помилка в шаблоні номерів (відсутній символ після '%')");
        const QChar code = pattern[position++];
        result += ExpandCode(code, TakeParameter(pattern, position), parts, keyMode);
    }
    return result;
}

QString GetNewDocumentNumber(int wk_id, int year, int of_id)
{
    const CDBWorkKind workKind = FindWorkKind(WorkKinds, wk_id);
    if (!workKind.IsLoaded())
        Fail("Невідомий вид робіт");
    const CDBOwnedFirm executor = GetOwnedFirm(of_id);
    if (!executor.IsLoaded())
        Fail("Невідомий виконавець робіт");
    const QString pattern = DBGetSysDefineString("DOC_NUMBER_TEMPLATE", false);
    if (pattern.isEmpty())
        Fail("Відсутній шаблон для формування номерів");

    CNumberParts parts{workKind.wk_dc_number_prefix, executor.of_firmcode, year};
    const QString key = ExpandNumberTemplate(pattern, parts, true);
    // A negative result counts as 0, so the first number drawn is 1.
    const int last = std::max(DBGetLastDocumentNumber(key), 0);
    // Tested before adding 1, which would overflow.
    if (last == std::numeric_limits<int>::max())
        Fail(NoNextNumber);
    // With 41 stored, 42 is stored back and then used in the number.
    parts.Counter = last + 1;
    DBSetLastDocumentNumber(key, parts.Counter);
    return ExpandNumberTemplate(pattern, parts, false);
}

QString DrawUnusedNumber(const CDBDocument& contract)
{
    // Numbers already taken use up their counter values: if 8 is taken, the next draw tries 9. The
    // contract must already have its date, which supplies the year.
    for (QString previous;;) {
        const QString number =
            GetNewDocumentNumber(contract.dc_wk_id, DecodeDate(contract.dc_date).Year, contract.dc_of_id);
        // A template without a counter gives the same text every time.
        if (number == previous)
            Fail(NoNextNumber);
        if (DBDocumentNumberExists(number, DB_DC_KIND_DOGOVOR).empty())
            return number;
        previous = number;
    }
}
