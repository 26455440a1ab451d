#pragma once

#include <QString>

/// Where in a value the search text must stand.
enum TSearchMatchKind { SMK_Start, SMK_AnyPart, SMK_Whole };

/// How a text of several words is matched.
enum TSearchMultipartKind { SMT_None, SMT_AllWords, SMT_AnyWord };

/// What an operator searches for, and how.
struct CSearchStringParams {
    CSearchStringParams(QString searchText, int matchKind, bool caseSensitive, int multipartKind,
                        bool correctLowerUkrainian, bool keepLatinLookalikes);
    /// An empty text, matched from the start in any case.
    CSearchStringParams(int multipartKind, bool correctLowerUkrainian, bool keepLatinLookalikes);

    /// For `LIKE ... ESCAPE '@'`, in upper case unless `case_sensitive`. A whole-value text is not escaped, so its
    /// "%" and "_" are wildcards. Only for `SMT_None` without `correct_lower_ukrainian`.
    QString GetLikePattern() const;

    QString text;
    int match_kind;
    bool case_sensitive;
    bool correct_lower_ukrainian;
    bool keep_latin_lookalikes;
    int multipart_search_kind;
};
