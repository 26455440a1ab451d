#pragma once

#include "platform/runtime/Variant.h"

#include <functional>

class CValueProcessor;

/// What a template's expressions are evaluated with.
struct CMailTemplateScope {
    /// Expressions see the processor's values and the script's functions.
    CMailTemplateScope(CValueProcessor& values, const QString& script);

    CValueProcessor& Values;
    std::function<Variant(const QString& expression)> Evaluate;
};

/// Replaces each ¶expression¶ by its value, and repeats the body of each
/// ¶group_begin:NAME:COUNT:VISIBLE¶ … ¶group_end:NAME¶ with the variable index_NAME counting its rows from 0.
/// A failure raises, with `context` naming the text in the message.
QString ExpandMailTemplate(const CMailTemplateScope& scope, const QString& text, const QString& context);

/// For a text without groups. `lastExpression` is the one being evaluated, for the caller's error message.
QString ExpandMailExpressions(const CMailTemplateScope& scope, const QString& text, QString& lastExpression);
