/*
 * Parses Pascal statements into nodes that can be run. ParseBareStatement chooses a method by the
 * first token, and the methods for structured statements start after their keyword and come back
 * through ParseStatement or ParseStatements. A list stops in front of the word that closes it, and
 * whoever asked for the list takes that word. The innermost entry of FScopes supplies the routine,
 * its slots and the loop depth, so a scope must be open throughout.
 */
#include "platform/script/run/Statements.h"

#include "platform/runtime/Text.h"
#include "platform/script/compiler/Compiler.h"
#include "platform/script/run/Expressions.h"

namespace script {

void CCompiler::ParseBody()
{
    Expect("begin");
    // Added behind what is already in the body, because ParseVariables has put the assignments of
    // initial values there.
    for (TStatement& statement : ParseStatements())
        FScopes.back().Routine->Body.push_back(std::move(statement));
    Expect("end");
}

TStatements CCompiler::ParseStatements()
{
    // Stops at any closing word, not just the expected one; the caller's Expect then reports a
    // wrong one. The end of the text counts too, so a missing `end` cannot keep the loop running.
    const auto atEnd = [&] {
        return Token().Is("end") || Token().Is("until") || Token().Is("except") || Token().Is("finally") ||
               Token().Kind == TTokenKind::EndOfText;
    };
    // Even an empty list has its one empty statement, so that `OnRunLine` can stop every loop.
    TStatements statements;
    do {
        statements.push_back(ParseStatement());
        if (!atEnd())
            Expect(";");
    } while (!atEnd());
    return statements;
}

TStatement CCompiler::ParseStatement()
{
    const CNesting nesting(*this);
    const TfsPosition position = Token().Position;
    // Each statement, nested ones included, starts its own count, so the length of a script does
    // not matter, just the size of its expressions.
    FOperationCount = 0;
    TStatement statement = ParseBareStatement();
    statement->Position = position;
    return statement;
}

TStatement CCompiler::ParseBareStatement()
{
    // Accept takes the keyword before the method runs, so ParseIf, for one, begins at the
    // condition.
    static const std::pair<const char*, TStatement (CCompiler::*)()> structured[] = {
        {"begin", &CCompiler::ParseBlock}, {"if", &CCompiler::ParseIf},       {"case", &CCompiler::ParseCase},
        {"for", &CCompiler::ParseFor},     {"while", &CCompiler::ParseWhile}, {"repeat", &CCompiler::ParseRepeat},
        {"with", &CCompiler::ParseWith},   {"try", &CCompiler::ParseTry},
    };
    if (Token().Kind == TTokenKind::Name) {
        TStatement intrinsic = ParseIntrinsic();
        return intrinsic ? std::move(intrinsic) : ParseAssignmentOrCall();
    }
    for (const auto& [keyword, parse] : structured)
        if (Accept(keyword))
            return (this->*parse)();
    // The word is left in place because ParseJump reads it to tell the three apart.
    if (Token().Is("break") || Token().Is("continue") || Token().Is("exit"))
        return ParseJump();
    if (Token().Is("(") || Token().Is("<"))
        return ParseAssignmentOrCall();
    // The token starts no statement, so the result is an empty one and nothing is taken. This
    // allows `begin end` and `;;`, and an unfitting token is reported by the caller.
    return MakeBlock({});
}

TStatement CCompiler::ParseBlock()
{
    TStatement block = MakeBlock(ParseStatements());
    Expect("end");
    return block;
}

// An `else` goes to the nearest `if`: in `if a then if b then x else y` the inner call sees it
// first. A ";" before `else` ends the whole statement.
TStatement CCompiler::ParseIf()
{
    TExpression condition = ParseExpression();
    Expect("then");
    TStatement then = ParseStatement();
    return MakeIf(std::move(condition), std::move(then), Accept("else") ? ParseStatement() : nullptr);
}

TStatement CCompiler::ParseCase()
{
    TExpression selector = ParseExpression();
    Expect("of");
    std::vector<CCaseBranch> branches;
    const auto atEnd = [&] { return Token().Is("else") || Token().Is("end"); };
    // The ";" after the last branch is optional before `else` and `end`.
    while (!atEnd()) {
        CChoices labels = ParseChoices();
        Expect(":");
        branches.push_back({std::move(labels), ParseStatement()});
        if (!atEnd())
            Expect(";");
    }
    TStatements otherwise = Accept("else") ? ParseStatements() : TStatements();
    Expect("end");
    return MakeCase(std::move(selector), std::move(branches), std::move(otherwise));
}

TStatement CCompiler::ParseFor()
{
    const TfsPosition position = Token().Position;
    TExpression counter = ParseTarget();
    // A sample integer stands in for the counter's values, so a counter that cannot hold one is
    // refused while compiling.
    CheckCompatible(counter->Type, *MakeConstant(0), position);
    Expect(":=");
    TExpression first = ParseExpression();
    // The step is 1 or -1; when `downto` is absent, `to` is required.
    const int step = Accept("downto") ? -1 : 1;
    if (step > 0)
        Expect("to");
    TExpression last = ParseExpression();
    return MakeFor(std::move(counter), std::move(first), std::move(last), step, ParseLoopBody());
}

TStatement CCompiler::ParseWhile()
{
    TExpression condition = ParseExpression();
    return MakeWhile(std::move(condition), ParseLoopBody());
}

TStatement CCompiler::ParseLoopBody()
{
    Expect("do");
    // The depth is raised just for the body, which is what lets ParseJump accept `break` and
    // `continue` there. It belongs to the scope, so a loop around one routine does not count for
    // another.
    ++FScopes.back().LoopDepth;
    TStatement body = ParseStatement();
    --FScopes.back().LoopDepth;
    return body;
}

TStatement CCompiler::ParseRepeat()
{
    ++FScopes.back().LoopDepth;
    TStatements body = ParseStatements();
    --FScopes.back().LoopDepth;
    // The place of `until` is passed along because the condition stands apart from the start of
    // the loop, which ParseStatement records.
    const TfsPosition position = Token().Position;
    Expect("until");
    return MakeRepeat(std::move(body), ParseExpression(), position);
}

// Each object is evaluated once and kept in a new slot, from which ParseName reads its members. In
// `with a, b do` the entry for `a` is already open while `b` is parsed, so `b` may be a member of
// `a`, and in the body members of `b` come first.
TStatement CCompiler::ParseWith()
{
    const size_t outerCount = FWithObjects.size();
    TStatements statements;
    do {
        const TfsPosition position = Token().Position;
        TExpression object = ParseExpression();
        if (object->Type.Kind != fvtClass)
            FLexer.Fail(position, "The value is not an object");
        // The type is copied into the entry before the next line moves the object away.
        const CWithObject& held = FWithObjects.emplace_back(CWithObject{AddSlot({}), object->Type});
        statements.push_back(MakeAssignment(MakeLocal(0, held.Slot, false), std::move(object)));
        statements.back()->Position = position;
    } while (Accept(","));
    Expect("do");
    statements.push_back(ParseStatement());
    // Drops just the entries added here, so that an enclosing `with` keeps its own and later
    // statements no longer see these members.
    FWithObjects.erase(FWithObjects.begin() + outerCount, FWithObjects.end());
    return MakeBlock(std::move(statements));
}

TStatement CCompiler::ParseTry()
{
    TStatements body = ParseStatements();
    // The word after the first list decides the kind of statement; one `try` cannot have both
    // parts.
    const bool isFinally = Accept("finally");
    if (!isFinally)
        Expect("except");
    TStatements after = ParseStatements();
    Expect("end");
    return (isFinally ? MakeTryFinally : MakeTryExcept)(std::move(body), std::move(after));
}

TStatement CCompiler::ParseJump()
{
    const TFlow flow = Token().Is("exit") ? TFlow::Exit : Token().Is("break") ? TFlow::Break : TFlow::Continue;
    // `exit` is allowed anywhere in a routine, while the other two need a loop in the same scope.
    if (flow != TFlow::Exit && FScopes.back().LoopDepth == 0)
        FailAt(Token(), "\"%1\" outside a loop");
    FLexer.Advance();
    return MakeJump(flow);
}

/// The procedures that change their variable in place, unless the script has a name of its own like them.
TStatement CCompiler::ParseIntrinsic()
{
    const bool increments = Token().Is("Inc"), resizes = Token().Is("SetLength");
    // No token has been taken up to the last null return, so ParseAssignmentOrCall can start again
    // from the same name.
    if (!increments && !resizes && !Token().Is("Dec"))
        return nullptr;
    const QString name = Token().Text.toString();
    if (FindLocalName(name).first || FEngine.Find(name))
        return nullptr;

    FLexer.Advance();
    Expect("(");
    TExpression target = ParseTarget();
    if (resizes)
        Expect(",");
    // `Inc(x)` changes by 1 and `Inc(x, 5)` by 5, whereas SetLength must be given its length.
    TExpression amount = resizes || Accept(",") ? ParseExpression() : MakeConstant(1);
    Expect(")");
    if (resizes)
        return MakeSetLength(std::move(target), std::move(amount));
    return MakeIncrement(std::move(target), increments ? TOperator::Add : TOperator::Subtract, std::move(amount));
}

// Reads the left side first and then lets ":=" decide which of the two it is.
TStatement CCompiler::ParseAssignmentOrCall()
{
    const TfsPosition start = Token().Position;
    TExpression target = TryParseFunctionResult();
    if (!target)
        target = ParseDesignator();
    if (!Token().Is(":=")) {
        // A plain variable as a whole statement would do nothing, so it is taken for an unfinished
        // assignment.
        if (dynamic_cast<const CVariable*>(target.get()))
            FailHere("Expected \"%1\"", ":=");
        return MakeCallStatement(std::move(target));
    }
    if (!target->IsAssignable)
        FLexer.Fail(start, "A variable is expected");
    FLexer.Advance();
    // Taken after ":=", so that a type mismatch is reported at the value and not at the target.
    const TfsPosition position = Token().Position;
    TExpression value = ParseExpression();
    CheckCompatible(target->Type, *value, position);
    return MakeAssignment(std::move(target), std::move(value));
}

// Shared by `for`, Inc, Dec and SetLength, which write to their operand and so refuse constants
// and results that cannot be assigned.
TExpression CCompiler::ParseTarget()
{
    const TfsPosition position = Token().Position;
    TExpression target = ParseDesignator();
    if (!target->IsAssignable)
        FLexer.Fail(position, "A variable is expected");
    return target;
}

/// A function's own name before ":=" stands for its result.
TExpression CCompiler::TryParseFunctionResult()
{
    // Dereferenced without a test, so the routine of the current scope needs its signature before
    // its statements are parsed.
    const TfsSignature& signature = *FScopes.back().Routine->Signature;
    // A local of the same name takes precedence. The look ahead for ":=" separates `F := 1`, which
    // sets the result, from `F;`, which calls the function again; on the right side of an
    // assignment the name is a call as well.
    if (!signature.Result || !SameText(Token().Text, signature.Name) ||
        FScopes.back().Names.contains(signature.Name.toUpper()) || !NextTokenIs(":="))
        return nullptr;
    FLexer.Advance();
    return LocalVariable({nullptr, CRoutine::ResultSlot, *signature.Result}, 0);
}

} // namespace script
