#pragma once

#include "params/ParamDescription.h"

#include <optional>
#include <vector>

/// A place in a stored text that is not SQL: ":{description}", ":name", "@name{body}", or an "@name" without a body.
struct CTextMarker {
    enum TKind { Parameter, Function, BareName };

    TKind Kind = Parameter;
    qsizetype Start = 0, End = 0;
    QString FunctionName;
    /// The description or the body.
    QString Content;
};

/// The first marker from `position` on, outside quoted sections. Raises for a brace that is not closed.
std::optional<CTextMarker> FindNextMarker(const QString& text, qsizetype position);

struct CScannedParam {
    ParamDescription Description;
    QString DescriptionText;
};

struct CScannedText {
    /// Each parameter once, in the order of first appearance.
    std::vector<CScannedParam> Params;
    /// Bodies by lower-case name.
    std::map<QString, QString> Functions;
};

/// Raises for a malformed marker, and for a parameter that is described after its first appearance.
CScannedText ScanSqlText(const QString& text, int languageId);
