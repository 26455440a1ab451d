#include "Common/text/PersonName.h"

#include "Common/text/SplitString.h"
#include "platform/runtime/Text.h"

namespace {

void RemoveSpacesAfter(QString& text, qsizetype at)
{
    while (at + 1 < text.size() && text[at + 1] == u' ')
        text.remove(at + 1, 1);
}

/// Moves `at` along with its character.
void RemoveSpacesBefore(QString& text, qsizetype& at)
{
    while (at > 0 && text[at - 1] == u' ')
        text.remove(--at, 1);
}

void SpaceDoubleQuotes(QString& text)
{
    const qsizetype total = text.count(u'"');
    const bool addSpaces = total <= 3;
    qsizetype index = 0;
    for (qsizetype at = 0; (at = text.indexOf(u'"', at)) >= 0; ++at, ++index) {
        // The only quote, or the middle one of three, could be either kind.
        const bool both = total == 1 || (total == 3 && index == 1);
        const bool opens = total == 3 ? index == 0 : index % 2 == 0;
        if (both || opens)
            RemoveSpacesAfter(text, at);
        if (both || !opens)
            RemoveSpacesBefore(text, at);
        if (both || !addSpaces)
            continue;
        if (!opens)
            text.insert(at + 1, u' ');
        else if (at > 0 && text[at - 1] != u' ')
            text.insert(at++, u' ');
    }
}

/// An apostrophe that stands apart from any word is a quotation mark.
void SpaceSingleQuotes(QString& text, const QString& punctuation)
{
    const QString separators = punctuation + " '\"";
    const auto separates = [&](qsizetype at) { return at < 0 || at >= text.size() || separators.contains(text[at]); };
    const auto isSpace = [&](qsizetype at) { return at >= 0 && at < text.size() && text[at] == u' '; };

    int count = 1;
    for (qsizetype at = 0; (at = text.indexOf(u'\'', at)) >= 0; ++at, ++count) {
        if (!separates(at - 1) || !separates(at + 1))
            continue;
        if (!isSpace(at - 1) || count % 2 == 1)
            RemoveSpacesAfter(text, at);
        else
            RemoveSpacesBefore(text, at);
    }
}

QString SpaceWords(const QString& text, const QString& punctuation)
{
    enum { Joined, InWord, SpaceDue } state = Joined;
    QString spaced;
    for (const QChar ch : text) {
        if (ch == u' ') {
            if (state == InWord)
                state = SpaceDue;
        } else if (ch == u'(') {
            spaced += u" (";
            state = Joined;
        } else if (punctuation.contains(ch)) {
            spaced += ch;
            state = QStringView(u"-+.").contains(ch) ? Joined : SpaceDue;
        } else {
            if (state == SpaceDue)
                spaced += u' ';
            spaced += ch;
            state = InWord;
        }
    }
    return spaced;
}

QString SeparateInitials(QString name)
{
    for (qsizetype at = 0; at + 1 < name.size(); ++at) {
        if (name[at] == u'.' && !QStringView(u" \"')").contains(name[at + 1]))
            name.insert(at + 1, u' ');
    }
    return name;
}

QString WordsFrom(const CSplitString& words, int first)
{
    QStringList rest;
    for (int index = first; index < words.Count(); ++index)
        rest << words.Get(index);
    return Trim(rest.join(u' '));
}

} // namespace

QString NormalizeTextSpacing(const QString& text, bool questionAsLetter)
{
    const QString punctuation = questionAsLetter ? ",.;:!-+()" : ",.;:!?-+()";
    QString spaced = text;
    spaced.replace(u'\t', u' ').replace(QChar::Nbsp, u' ');
    SpaceDoubleQuotes(spaced);
    SpaceSingleQuotes(spaced, punctuation);
    return SpaceWords(spaced, punctuation);
}

QString GetPersonNamePart(const QString& fullName, int operation)
{
    const CSplitString words(SeparateInitials(NormalizeTextSpacing(fullName)), u' ');
    const auto word = [&](int index) { return words.Get(index, true); };
    const QString initials = word(1).left(1) + u'.' + word(2).left(1) + u'.';

    switch (operation) {
    case NameSurname:
    case NameGiven:
    case NamePatronymic:
        return word(operation - NameSurname);
    case NameFull:
        return word(0) + u' ' + word(1) + u' ' + word(2);
    case NameSurnameAndInitials:
        return word(0) + u' ' + initials;
    case NameInitials:
        return initials;
    case NameAfterPatronymic:
        return WordsFrom(words, 3);
    case NameFromPatronymic:
        return WordsFrom(words, 2);
    default:
        return {};
    }
}
