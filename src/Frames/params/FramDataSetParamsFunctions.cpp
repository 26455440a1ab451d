#include "Frames/params/FramDataSetParams.h"

#include "Common/localization/Localization.h"
#include "Common/text/ParseUtils.h"
#include "params/CustomParamEditor.h"
#include "params/TextScanning.h"
#include "params/expression/Evaluate.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/ui/MessageBox.h"

namespace {

/// "parameter.member", where the member is a property or method and may be missing.
struct CMemberName {
    explicit CMemberName(const QString& text)
        : Param(Trim(text.section(u'.', 0, 0))), Member(Trim(text.section(u'.', 1)))
    {
    }

    QString Param, Member;
};

[[noreturn]] void FailUnknownParam(const QString& name)
{
    throw Exception(Format(Localize("Параметр %s не найден."), name));
}

/// Unassigned for an argument that was not given.
Variant ArgumentAt(const Variant& arguments, size_t index)
{
    if (!arguments.IsArray())
        return index == 0 ? arguments : Unassigned();
    return index < arguments.Items().size() ? arguments.Items()[index] : Unassigned();
}

/// message(text, caption, style)
int ShowTextMessage(const Variant& arguments)
{
    const Variant caption = ArgumentAt(arguments, 1), style = ArgumentAt(arguments, 2);
    return ShowMessageBox(
        ArgumentAt(arguments, 0).ToString(), style.IsEmpty() ? MB_ICONINFORMATION : style.ToInt(),
        [](const QString& english) { return Localize(english); },
        caption.IsEmpty() ? Localize("Message") : caption.ToString());
}

} // namespace

Variant TFrameDataSetParams::Evaluate(const QString& expression)
{
    return EvaluateExpr(
        expression, [this](const QString& identifier) { return ResolveIdentifier(identifier); },
        [this](const QString& name, const Variant& arguments) { return ResolveFunction(name, arguments); });
}

Variant TFrameDataSetParams::CallFunction(const QString& body, const Variant& argument)
{
    Variant result;
    InUpdate([&] {
        const CScopedValue ownVariables(FVariables, {{"arg", argument}, {"result", Unassigned()}});
        for (qsizetype start = 0, end = 0; start < body.size(); start = end + 1) {
            end = FindUnquoted(body, start, u";");
            RunStatement(TrimLeft(body.mid(start, end - start)));
        }
        result = FVariables["result"];
    });
    return result;
}

void TFrameDataSetParams::RunStatement(const QString& statement)
{
    const bool declares = statement.startsWith("var", Qt::CaseInsensitive) && IsWhiteSpaceChar(CharAt(statement, 3));
    const QString rest = declares ? DeclareVariable(statement.mid(3)) : statement;
    const qsizetype sign = FindUnquoted(rest, 0, u"=");
    if (sign == rest.size() || CharAt(rest, sign + 1) == u'=')
        Evaluate(Trim(rest));
    else
        AssignValue(Trim(rest.left(sign)), Evaluate(Trim(rest.mid(sign + 1))));
}

/// Returns the assignment that the declaration holds, if any.
QString TFrameDataSetParams::DeclareVariable(const QString& declaration)
{
    qsizetype position = SkipBlanks(declaration, 0);
    const QString name = ReadAsciiIdentifier(declaration, position).toLower();
    if (name.isEmpty() || name == "arg" || name == "result" || name == "var")
        throw Exception(Localize("Некорректное определение переменной."));
    FVariables[name] = Unassigned();
    position = SkipBlanks(declaration, position);
    return CharAt(declaration, position) == u'=' ? name + declaration.mid(position) : QString();
}

Variant TFrameDataSetParams::ResolveIdentifier(const QString& identifier)
{
    if (const auto variable = FVariables.find(identifier); variable != FVariables.end())
        return variable->second;
    const CMemberName name(identifier);
    if (const CCustomParamEditor* editor = Editors.FindByNameInAnyCase(name.Param))
        return editor->GetProperty(name.Member);
    Variant value;
    if (OnGetValue)
        OnGetValue(this, identifier, value);
    if (value.IsEmpty())
        FailUnknownParam(name.Param);
    return value;
}

void TFrameDataSetParams::AssignValue(const QString& target, const Variant& value)
{
    const CMemberName name(target);
    if (const auto variable = FVariables.find(target.toLower()); variable != FVariables.end())
        variable->second = value;
    else if (CCustomParamEditor* editor = Editors.FindByNameInAnyCase(name.Param))
        editor->SetProperty(name.Member, value);
    else
        FailUnknownParam(name.Param);
}

Variant TFrameDataSetParams::ResolveFunction(const QString& name, const Variant& arguments)
{
    const CNestingGuard nesting;
    if (HasFunction(name))
        return CallFunction(QString(FFunctions[name.toLower()]), arguments);
    if (name == "message")
        return ShowTextMessage(arguments);
    if (name == "execute")
        return CallFunction(ArgumentAt(arguments, 0).ToString(), ArgumentAt(arguments, 1));
    if (name == "foreachpar") {
        CallForEachParam(ArgumentAt(arguments, 0).ToString(), ArgumentAt(arguments, 1));
        return {};
    }
    const CMemberName method(name);
    if (CCustomParamEditor* editor = Editors.FindByNameInAnyCase(method.Param))
        return editor->CallMethod(method.Member, arguments);

    Variant result;
    if (OnCallFunction)
        OnCallFunction(this, name, arguments, result);
    if (result.IsEmpty())
        throw Exception(Format(Localize("Функция %s не найдена."), name));
    return result;
}

void TFrameDataSetParams::CallForEachParam(const QString& function, const Variant& extra)
{
    InUpdate([&] {
        for (int i = 0; i < Editors.Count(); ++i) {
            const Variant name = Editors.NameAt(i);
            ResolveFunction(function, extra.IsEmpty() ? name : Variant::MakeArray({name, extra}));
        }
    });
}
