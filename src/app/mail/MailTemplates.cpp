/*
 * Expands a mail template in one forward pass: text before a group tag has its expressions
 * replaced, then the group is read and its body is expanded again for each visible row. That inner
 * expansion starts again at ExpandMailTemplate, so groups can hold groups. Inner expressions learn
 * their row through a variable set in the shared value processor. Evaluation errors are raised
 * again with the expression, group or row named in front.
 */
#include "app/mail/MailTemplates.h"

#include "Common/VariantRoutines.h"
#include "Common/localization/Localization.h"
#include "app/printing/values/ScriptExpression.h"
#include "app/printing/values/ValueProcessor.h"
#include "params/CharClasses.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"

namespace {

constexpr QChar Marker = u'¶';
// The tag begins with the character that also bounds expressions, so groups have to be cut out
// before the text is split at markers.
constexpr QStringView OpeningTag = u"¶group_begin:";

/// Runs the action; its failure is raised again behind `prefix`, which is made only then.
template <class Prefix, class Action>
auto Explained(Prefix prefix, Action action)
{
    // The prefix is a callable because AppendExpressions learns which expression failed only while
    // the action runs.
    try {
        return action();
    } catch (const Exception& error) {
        throw Exception(prefix() + u'\n' + error.Message);
    }
}

// Count and Visible hold expression source, not values: Count is evaluated once per group, Visible
// once per row.
struct CGroup {
    QString Name, Count, Visible, Body;

    QString RowVariable() const { return "index_" + Name; }
};

/// One pass over one text; a group's body gets a pass of its own for each row.
class CExpansion {
public:
    CExpansion(const CMailTemplateScope& scope, const QString& text, const QString& context)
        : FScope(scope), FText(text), FContext(context), FSuffix(context.isEmpty() ? "" : " (" + context + ")")
    {
    }

    QString Run()
    {
        // ReadGroup leaves FPosition behind the closing tag, so this search skips groups inside
        // the body; the nested pass finds those.
        for (qsizetype tag; (tag = FText.indexOf(OpeningTag, FPosition)) >= 0;) {
            AppendExpressions(FText.mid(FPosition, tag - FPosition));
            FPosition = tag + OpeningTag.size();
            AppendRows(ReadGroup());
        }
        AppendExpressions(FText.mid(FPosition));
        return FResult;
    }

private:
    void AppendExpressions(const QString& text)
    {
        QString last;
        FResult += Explained([&] { return Localize("Помилка обчислення виразу ") + last + FSuffix; },
                             [&] { return ExpandMailExpressions(FScope, text, last); });
    }

    CGroup ReadGroup()
    {
        // Each read moves FPosition, so the order is fixed. "item:3:x¶" gives the count 3 and the
        // visibility x; "item::¶" gives 1 and true.
        CGroup group;
        group.Name = ReadName();
        group.Count = ReadExpression(u':', "1", "Поганий вираз для кількості рядків групи ", group.Name);
        group.Visible = ReadExpression(Marker, "true", "Поганий вираз для видимості рядків групи ", group.Name);
        // Before the end is looked for: a group inside its namesake has lost its end to that one.
        if (!FScope.Values.GetVariable(group.RowVariable()).IsNullOrEmpty())
            Refuse("Перевизначення групи ", group.Name);

        const QString closingTag = "¶group_end:" + group.Name + Marker;
        const qsizetype end = FText.indexOf(closingTag, FPosition);
        if (end < 0)
            Refuse("Відсутнє закінчення групи ", group.Name);
        group.Body = FText.mid(FPosition, end - FPosition);
        FPosition = end + closingTag.size();
        return group;
    }

    QString ReadName()
    {
        const auto end = std::find_if_not(FText.begin() + FPosition, FText.end(), [](QChar symbol) {
            return IsIdentifierChar(symbol) || IsNumberChar(symbol);
        });
        const QString name = QStringView(FText.begin() + FPosition, end).toString();
        if (name.isEmpty() || !IsIdentifierChar(name[0]) || end == FText.end() || *end != u':')
            throw Exception(Localize("Погана назва групи в шаблоні листа") + FSuffix);
        FPosition += name.size() + 1;
        return name;
    }

    QString ReadExpression(QChar closer, const char* ifEmpty, const char* complaint, const QString& name)
    {
        // A colon or marker inside single quotes belongs to the expression. A doubled quote flips
        // the flag twice and so changes nothing.
        qsizetype end = FPosition;
        for (bool quoted = false; end < FText.size() && (quoted || (FText[end] != u':' && FText[end] != Marker)); ++end)
            quoted ^= FText[end] == u'\'';
        // Stopping at the wrong separator is refused too, such as a marker where the count should
        // end with a colon.
        if (end == FText.size() || FText[end] != closer)
            Refuse(complaint, name);
        const QString expression = Trim(FText.mid(FPosition, end - FPosition));
        FPosition = end + 1;
        return expression.isEmpty() ? ifEmpty : expression;
    }

    void AppendRows(const CGroup& group)
    {
        // Evaluated before the row variable is set. A value that is no number counts as 0, and 0
        // or less gives no rows.
        const int count = Explained([&] { return Localize("Помилка обчислення кількості рядків ") + FSuffix; },
                                    [&] { return VariantToIntDef(FScope.Evaluate(group.Count), 0); });
        // Back to null even after an exception: ReadGroup takes a non-null variable for an
        // enclosing group of the same name, so a leftover value would make it refuse the next such
        // group.
        const CScopeExit release([&] { FScope.Values.SetVariable(group.RowVariable(), Null()); });
        for (int row = 0; row < count; ++row) {
            // Set before the visibility is evaluated, which may depend on it. A hidden row still
            // uses up its number.
            FScope.Values.SetVariable(group.RowVariable(), row);
            // Contexts grow with nesting: row 2 of "item" inside row 0 of "order" in "Html" reads
            // "Html;order,0;item,2".
            const QString context =
                (FContext.isEmpty() ? "" : FContext + u';') + group.Name + u',' + QString::number(row);
            if (Explained([&] { return Localize("Помилка обчислення видимості рядка ") + context; },
                          [&] { return VariantToBoolDef(FScope.Evaluate(group.Visible), false); }))
                FResult += ExpandMailTemplate(FScope, group.Body, context);
        }
    }

    [[noreturn]] void Refuse(const char* complaint, const QString& name) const
    {
        throw Exception(Localize(complaint) + name + Localize(" в шаблоні листа") + FSuffix);
    }

    const CMailTemplateScope& FScope;
    const QString& FText;
    const QString FContext, FSuffix;
    qsizetype FPosition = 0;
    QString FResult;
};

} // namespace

// The lambda copies the script but refers to the processor, which must outlive the scope.
CMailTemplateScope::CMailTemplateScope(CValueProcessor& values, const QString& script)
    : Values(values), Evaluate([&values, script](const QString& expression) {
          return EvaluateScriptExpression(expression, &values, script);
      })
{
}

QString ExpandMailTemplate(const CMailTemplateScope& scope, const QString& text, const QString& context)
{
    return CExpansion(scope, text, context).Run();
}

QString ExpandMailExpressions(const CMailTemplateScope& scope, const QString& text, QString& lastExpression)
{
    // Every second piece lies between two markers.
    QString result;
    // "Hi ¶name¶!" splits into "Hi ", "name" and "!". A text that starts with a marker yields an
    // empty first piece, so odd pieces are still the expressions.
    const QStringList pieces = text.split(Marker);
    for (qsizetype index = 0; index < pieces.size(); ++index) {
        if (index % 2 == 0)
            result += pieces[index];
        else {
            // Stored before evaluating, so the caller can name the expression if it raises.
            lastExpression = pieces[index];
            result += VariantToStrDef(scope.Evaluate(lastExpression), {});
        }
    }
    return result;
}
