#include "Frames/search/SearchStringParams.h"

#include "Common/Expectation.h"
#include "Common/text/Cyrillic.h"
#include "Common/text/SqlLike.h"

CSearchStringParams::CSearchStringParams(QString searchText, int matchKind, bool caseSensitive, int multipartKind,
                                         bool correctLowerUkrainian, bool keepLatinLookalikes)
    : text(std::move(searchText)), match_kind(matchKind), case_sensitive(caseSensitive),
      correct_lower_ukrainian(correctLowerUkrainian), keep_latin_lookalikes(keepLatinLookalikes),
      multipart_search_kind(multipartKind)
{
}

CSearchStringParams::CSearchStringParams(int multipartKind, bool correctLowerUkrainian, bool keepLatinLookalikes)
    : CSearchStringParams({}, SMK_Start, false, multipartKind, correctLowerUkrainian, keepLatinLookalikes)
{
}

QString CSearchStringParams::GetLikePattern() const
{
    EXPECTATION(multipart_search_kind == SMT_None && !correct_lower_ukrainian);
    QString sought = text;
    if (!keep_latin_lookalikes)
        ReplaceLatinLookalikes(sought);
    if (!case_sensitive)
        UpperCaseCyr(sought);
    switch (match_kind) {
    case SMK_Start:
        return EscapeSqlLikePattern(sought) + "%";
    case SMK_AnyPart:
        return "%" + EscapeSqlLikePattern(sought) + "%";
    default:
        return sought;
    }
}
