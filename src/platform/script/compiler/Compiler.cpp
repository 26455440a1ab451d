/*
 * Holds the compiler's entry points and the helpers for tokens, scopes and names that its parsing
 * functions share. Where a declaration goes depends on FScopes: while it is empty, names become
 * items of the engine, and afterwards they belong to the innermost routine. Lookups of local names
 * go from the innermost scope outwards. Faults found here leave through the lexer's Fail, with the
 * position of the token concerned.
 */
#include "platform/script/compiler/Compiler.h"

namespace script {

namespace {

// Running and destroying a tree take stack in proportion to its height, which these two bound.
constexpr int MaxNesting = 400;
constexpr int MaxOperationsInStatement = 3000;

} // namespace

std::shared_ptr<const TfsSignature> SignatureOfDeclaration(const QString& declaration)
{
    static QHash<QString, std::shared_ptr<const TfsSignature>> parsed;
    // A heading that fails to parse leaves a null entry, so the next call parses it again and
    // raises again.
    auto& signature = parsed[declaration];
    if (!signature) {
        // This engine has no items, so only built-in type names resolve; CompileDeclaration
        // therefore allows unknown ones.
        TfsScript engine;
        engine.ExtendedCharset = true;
        TfsPosition position;
        CCompiler compiler(engine, declaration, TfsSyntax::Pascal, std::make_shared<CProgram>(), position);
        signature = std::make_shared<TfsSignature>(compiler.CompileDeclaration());
    }
    return signature;
}

CCompiler::CCompiler(TfsScript& engine, const QString& text, TfsSyntax syntax, std::shared_ptr<CProgram> program,
                     TfsPosition& errorPosition)
    : FEngine(engine), FIsPascal(syntax == TfsSyntax::Pascal), FProgram(std::move(program)),
      FErrorPosition(errorPosition), FLexer(text, syntax, engine.ExtendedCharset, errorPosition)
{
}

void CCompiler::CompileProgram()
{
    // An empty text is a valid program whose main block does nothing.
    if (Token().Kind == TTokenKind::EndOfText)
        return;
    if (!FIsPascal)
        return ParseCFunctions();
    if (Accept("program")) {
        ExpectName();
        Expect(";");
    }
    ParseDeclarations();
    // Pushed only after the global declarations, which need FScopes empty to reach the engine.
    FScopes.push_back({&FProgram->Main});
    ParseBody();
    // The point is checked but not consumed, so the parser does not go on to what follows it.
    if (!Token().Is("."))
        FailHere("Expected \"%1\"", ".");
}

TExpression CCompiler::CompileExpression()
{
    TExpression expression = ParseExpression();
    ExpectEndOfText();
    return expression;
}

TfsSignature CCompiler::CompileDeclaration()
{
    FAllowsUnknownTypes = true;
    CToken name;
    TfsSignature signature = ParseHeading(name);
    ExpectEndOfText();
    return signature;
}

CCompiler::CNesting::CNesting(CCompiler& compiler) : FCompiler(compiler)
{
    // The 400th level still passes, the 401st fails.
    if (++FCompiler.FNesting > MaxNesting)
        FCompiler.FailHere("The script is nested too deeply");
}

void CCompiler::CountOperation()
{
    if (++FOperationCount > MaxOperationsInStatement)
        FailHere("The expression is too long");
}

bool CCompiler::Accept(const char* spelling)
{
    if (!Token().Is(spelling))
        return false;
    FLexer.Advance();
    return true;
}

void CCompiler::Expect(const char* spelling)
{
    if (!Accept(spelling))
        FailHere("Expected \"%1\"", spelling);
}

CToken CCompiler::ExpectName()
{
    if (Token().Kind != TTokenKind::Name)
        FailHere("Identifier expected");
    // Copied because Advance replaces the lexer's current token.
    CToken name = Token();
    FLexer.Advance();
    return name;
}

void CCompiler::ExpectEndOfText()
{
    // One closing semicolon is optional: "A + B;" passes, "A + B;;" does not.
    Accept(";");
    if (Token().Kind != TTokenKind::EndOfText)
        FailAt(Token(), "Unexpected \"%1\"");
}

bool CCompiler::NextTokenIs(const char* spelling) const
{
    // Advancing a copy leaves the real lexer on its current token.
    CLexer ahead = FLexer;
    ahead.Advance();
    return ahead.Token().Is(spelling);
}

void CCompiler::FailHere(const char* message, const QString& detail) const
{
    FLexer.Fail(Token().Position, message, detail);
}

void CCompiler::FailAt(const CToken& name, const char* message) const
{
    FLexer.Fail(name.Position, message, name.Text.toString());
}

void CCompiler::Declare(const CToken& name, std::shared_ptr<TfsCustomVariable> item)
{
    if (!FScopes.empty())
        return DeclareLocal(name, {std::move(item)});
    // Only the engine's local items clash. A global item or one of the parent may be hidden by the
    // script's own.
    if (FEngine.FindLocal(item->Name))
        FailAt(name, "Identifier \"%1\" is already declared");
    // Recorded before the pointer is moved away, so that DropProgram can later take the item out
    // of the engine.
    FProgram->Declared.push_back(item);
    FEngine.Add(std::move(item));
}

void CCompiler::DeclareLocal(const CToken& name, CLocalName local)
{
    const QString key = name.Text.toString().toUpper();
    // Only the innermost scope is checked, so an inner routine may reuse a name of the routine
    // around it.
    if (FScopes.back().Names.contains(key))
        FailAt(name, "Identifier \"%1\" is already declared");
    FScopes.back().Names.insert(key, std::move(local));
}

int CCompiler::AddSlot(Variant initialValue)
{
    auto& values = FScopes.back().Routine->InitialValues;
    // A slot's number is its index in this list: with two values present, the new slot is 2.
    values.push_back(std::move(initialValue));
    return static_cast<int>(values.size()) - 1;
}

std::pair<const CCompiler::CLocalName*, int> CCompiler::FindLocalName(const QString& name) const
{
    const QString key = name.toUpper();
    // The distance from the innermost scope is the number of levels out: inside Inner within
    // Outer, a name of Outer gives 1. The pointer leads into the scope's table, so it must not be
    // kept across new declarations there.
    for (auto scope = FScopes.rbegin(); scope != FScopes.rend(); ++scope)
        if (const auto found = scope->Names.find(key); found != scope->Names.end())
            return {&*found, static_cast<int>(scope - FScopes.rbegin())};
    return {nullptr, 0};
}

std::optional<TfsType> CCompiler::FindType(const QString& name) const
{
    const CLocalName* local = FindLocalName(name).first;
    // A local name that is not a type is passed over, and the engine is asked instead.
    if (local && dynamic_cast<const TfsTypeVariable*>(local->Item.get()))
        return local->Item->Type;
    return FEngine.FindType(name);
}

void CCompiler::CheckCompatible(const TfsType& declared, const CExpression& value, TfsPosition position) const
{
    // Only kinds are compared, so objects of two different classes pass. The message names the
    // declared type first, as in "Integer, String".
    if (!TypesCompatible(declared.Kind, value.Type.Kind))
        FLexer.Fail(position, "Incompatible types: %1", declared.Name + ", " + value.Type.Name);
}

} // namespace script
