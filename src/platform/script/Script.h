#pragma once

#include "platform/script/Items.h"

#include <QStringList>

class TfsRTTIModule;

enum class TfsSyntax {
    Pascal,
    /// Only functions of the form `Variant Name() { return expression; }`, followed by an empty `{}`.
    C,
};

/// The script engine: a table of names, a program text and its compiled form. `docs/scripts.md` describes the
/// language. Names are found without regard to case. Every call may be made from inside a running script.
class TfsScript {
public:
    TfsScript();
    TfsScript(const TfsScript&) = delete;
    TfsScript& operator=(const TfsScript&) = delete;
    ~TfsScript();

    /// Adds the standard functions and every registered `TfsRTTIModule`, once. These are the engine's global items:
    /// `Clear` keeps them, and a local item or a declaration of the script may hide them.
    void AddRTTI();
    /// Drops the local items and the compiled program. `Lines` stays.
    void Clear();

    // A new item replaces an earlier one of the same name. Type names are those of the language, or added before.

    /// `declaration` is a Pascal heading such as "function Left(S: String; Count: Integer = 1): String". Neither
    /// arguments nor result are converted to the declared types.
    void AddMethod(const QString& declaration, TfsCallMethodEvent handler, const QString& category = {},
                   const QString& description = {});
    void AddConst(const QString& name, const QString& typeName, Variant value);
    /// The members are constants with the values 0, 1, 2...
    void AddEnum(const QString& typeName, const QStringList& members);
    /// `ancestor` is empty for a root class.
    TfsClassVariable& AddClass(const QString& name, const QString& ancestor = {});
    /// Makes an object of a class added before reachable by name.
    void AddObject(const QString& name, TfsObject& object);
    void Add(std::shared_ptr<TfsCustomVariable> item);
    /// Compiled code that still calls a removed function gets the one that bears the name by then, or an error.
    void Remove(TfsCustomVariable* item);

    /// Searches the local items, the global ones, then the parent. Null when there is none.
    TfsCustomVariable* Find(const QString& name) const;
    TfsCustomVariable* FindLocal(const QString& name) const;
    /// Null unless the name is that of a function or procedure.
    TfsCallable* FindFunction(const QString& name) const;
    std::optional<TfsType> FindType(const QString& name) const;
    /// Local and global items.
    int GetCount() const;

    /// Compiles `Lines` in place of the previous program and gives its globals their initial values. After a failure
    /// none of the text's declarations is left, and `ErrorMsg` and `ErrorPos` say what is wrong.
    bool Compile();
    /// Runs the main block of the compiled program. A failure sets `ErrorMsg` and `ErrorPos` and is raised: the
    /// exception of a handler as it is, any other as `EScriptError` with its line and column.
    void Execute();
    /// Raises as `Execute` does, and when there is no such function.
    Variant CallFunction(const QString& name, std::vector<Variant> arguments = {});
    /// The value of an expression that may use every item; Null for a blank one. Raises as `Execute` does.
    Variant Calculate(const QString& expression);
    /// `Calculate`, but a failure sets `EvaluteRiseError` and gives its message as the result. `EAbort` passes.
    Variant Evaluate(const QString& expression);

    /// The last failure, with its line and column even when `ErrorMsg` is a handler's bare message.
    QString GetErrorWithPosition() const;

    QString Lines;
    TfsSyntax SyntaxType = TfsSyntax::Pascal;
    /// Whether names may have letters beyond ASCII.
    bool ExtendedCharset = false;
    /// An engine whose items are visible here. Not owned.
    TfsScript* Parent = nullptr;
    /// Marks the items added while it is set.
    int AddedBy = 0;

    QString ErrorMsg;
    /// "line:column"
    QString ErrorPos;
    bool EvaluteRiseError = false;

    /// Called before every statement. Raising `EAbort` stops the script whatever `try` blocks it has.
    std::function<void(TfsPosition position)> OnRunLine;
    /// Asked while compiling about a name that nobody has declared; true makes it mean `Get('name')`.
    std::function<bool(const QString& name)> OnUnknownName;

private:
    friend class TfsProcVariable;
    using TItems = QHash<QString, std::shared_ptr<TfsCustomVariable>>;

    TfsType TypeNamed(const QString& name) const;
    void DropProgram();
    Variant RunNotingErrors(const std::function<Variant(TfsPosition& position)>& action);
    void NoteError(const QString& message, TfsPosition position, bool located);

    TItems FLocalItems;
    TItems FGlobalItems;
    bool FAddingGlobals = false;
    std::vector<std::unique_ptr<TfsRTTIModule>> FModules;
    std::shared_ptr<script::CProgram> FProgram;
    QString FErrorWithPosition;
};
