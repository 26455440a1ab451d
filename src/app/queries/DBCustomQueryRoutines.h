#pragma once

#include <QString>
#include <vector>

class TStringList;

/// A stored query: a row of `custom_queries`, which the administrator writes.
struct CQuerySettings {
    /// The value of a key of `OptionsText`, in any letter case; empty when there is none.
    QString GetOption(const QString& key) const;

    /// With parameter descriptions; `SplitQueryText` gives its lines.
    QString SqlText;
    QString Name;
    /// The default layout of the result grid, as the grid's IniStrings.
    QString ColumnsText;
    QString Caption;
    QString OptionsText;
    int Flags = 0;
};

/// In the order of their names.
void DBLoadCustomQueries(std::vector<CQuerySettings>& queries);

/// By the captions' character codes.
bool CQuerySettingsCaptionLess(const CQuerySettings& left, const CQuerySettings& right);

/// The pieces between the characters U+0402, without the empty ones.
void SplitQueryText(const QString& text, TStringList& lines);
