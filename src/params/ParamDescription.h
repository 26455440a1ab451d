#pragma once

#include <QString>
#include <map>

/// A parameter as its description declares it: attribute keys in lower case with their values. The empty key holds
/// the name. docs/parameters.md lists the keys.
using ParamDescription = std::map<QString, QString>;

enum ParamDataType { PDT_String, PDT_Integer, PDT_Float, PDT_Date, PDT_Boolean, PDT_Period };

/// Reads "name key: value key: 'a value' key: (a value)"; raises on a syntax error. Of the keys "key#hexid", the one
/// for `languageId` replaces "key" and the others are dropped.
void ParseParamDescription(ParamDescription& description, const QString& text, int languageId);

ParamDataType GetParamDataType(const ParamDescription& description);

QString GetAttribute(const ParamDescription& description, const QString& key, const QString& fallback = {});

inline QString GetParamName(const ParamDescription& description)
{
    return GetAttribute(description, {});
}
