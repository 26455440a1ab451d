#pragma once

#include "platform/script/compiler/Lexer.h"
#include "platform/script/run/Routine.h"

namespace script {

/// The heading of a function that the program supplies. Each distinct text is parsed once.
std::shared_ptr<const TfsSignature> SignatureOfDeclaration(const QString& declaration);

/// Turns one text into nodes in a single pass, resolving names as it goes. A fault raises `EScriptError` after its
/// place has been put into `errorPosition`. The member functions lie in one file for each group below.
class CCompiler {
public:
    CCompiler(TfsScript& engine, const QString& text, TfsSyntax syntax, std::shared_ptr<CProgram> program,
              TfsPosition& errorPosition);

    /// Fills the program and adds its global declarations to the engine.
    void CompileProgram();
    /// The program keeps alive what the expression uses.
    TExpression CompileExpression();
    TfsSignature CompileDeclaration();

private:
    /// A name that a routine declares: a slot of its frame, or else an item (a constant, type or inner routine).
    struct CLocalName {
        std::shared_ptr<TfsCustomVariable> Item = nullptr;
        int Slot = 0;
        TfsType Type = {};
        bool IsReference = false;
    };
    struct CScope {
        CRoutine* Routine;
        QHash<QString, CLocalName> Names = {};
        int LoopDepth = 0;
    };
    /// The object of an open `with`, in a slot of the current frame.
    struct CWithObject {
        int Slot;
        TfsType Type;
    };
    /// Counts one level of nesting while it lives.
    class CNesting {
    public:
        explicit CNesting(CCompiler& compiler);
        ~CNesting() { --FCompiler.FNesting; }

    private:
        CCompiler& FCompiler;
    };

    // Compiler.cpp: tokens and scopes
    const CToken& Token() const { return FLexer.Token(); }
    bool Accept(const char* spelling);
    void Expect(const char* spelling);
    CToken ExpectName();
    void ExpectEndOfText();
    bool NextTokenIs(const char* spelling) const;
    [[noreturn]] void FailHere(const char* message, const QString& detail = {}) const;
    [[noreturn]] void FailAt(const CToken& name, const char* message) const;
    void CountOperation();
    void Declare(const CToken& name, std::shared_ptr<TfsCustomVariable> item);
    void DeclareLocal(const CToken& name, CLocalName local);
    int AddSlot(Variant initialValue);
    /// Also gives how many routines further out the name is declared.
    std::pair<const CLocalName*, int> FindLocalName(const QString& name) const;
    std::optional<TfsType> FindType(const QString& name) const;
    void CheckCompatible(const TfsType& declared, const CExpression& value, TfsPosition position) const;

    // Declarations.cpp
    void ParseDeclarations();
    void ParseConstant();
    void ParseTypeDefinition();
    void ParseVariables();
    std::vector<CToken> ParseNameList();
    TfsType ParseType();
    TfsType ParseArrayType();
    Variant ParseConstantValue(const TfsType& type = {});
    TfsSignature ParseHeading(CToken& name);
    void ParseParameterGroup(TfsSignature& signature);
    void ParseRoutine();
    CRoutine& DeclareRoutine(const CToken& name, TfsSignature signature);
    void OpenScope(CRoutine& routine, const TfsSignature& heading);
    void CheckForwardsDefined(size_t count) const;
    void ParseCFunctions();

    // Statements.cpp
    void ParseBody();
    TStatements ParseStatements();
    TStatement ParseStatement();
    TStatement ParseBareStatement();
    TStatement ParseBlock();
    TStatement ParseIf();
    TStatement ParseCase();
    TStatement ParseFor();
    TStatement ParseWhile();
    TStatement ParseRepeat();
    TStatement ParseLoopBody();
    TStatement ParseWith();
    TStatement ParseTry();
    TStatement ParseJump();
    TStatement ParseIntrinsic();
    TStatement ParseAssignmentOrCall();
    TExpression ParseTarget();
    TExpression TryParseFunctionResult();

    // Expressions.cpp
    TExpression ParseExpression();
    TExpression ParseBinary(int lowestPrecedence);
    TExpression ParseTestAfter(TExpression value);
    TExpression ParseUnary();
    TExpression ParseDesignator();
    TExpression ParsePrimary();
    TExpressions ParseList(const char* closing);
    CChoices ParseChoices();

    // Names.cpp
    TExpression ParseName();
    TExpression LocalVariable(const CLocalName& local, int levelsOut) const;
    TExpression ParseUseOfItem(const CToken& name, TfsCustomVariable& item, int levelsOut);
    TExpression ParseBuiltInName(const CToken& name);
    TExpression ParseConversion(const TfsType& type);
    TExpression ParseMember(TExpression object, const CToken& name);
    TExpressions ParseArguments();
    TExpression Call(TfsCallable& function, TExpressions arguments, int levelsOut, TfsPosition position);
    TExpression CallOfGet(const QString& name, TfsPosition position);

    TfsScript& FEngine;
    const bool FIsPascal;
    const std::shared_ptr<CProgram> FProgram;
    TfsPosition& FErrorPosition;
    CLexer FLexer;
    /// The routines being compiled, the innermost last; empty among the global declarations.
    std::vector<CScope> FScopes;
    std::vector<CWithObject> FWithObjects;
    /// Routines declared `forward` whose bodies are still to come.
    std::vector<std::pair<CToken, CRoutine*>> FForwards;
    int FNesting = 0;
    int FOperationCount = 0;
    bool FInConstant = false;
    bool FAllowsUnknownTypes = false;
};

} // namespace script
