#pragma once

#include "platform/script/Object.h"
#include "platform/script/Types.h"

#include <QHash>
#include <QVarLengthArray>
#include <functional>
#include <span>

/// The named things of a script: variables, constants, types, classes and functions.

class TfsScript;
namespace script {
struct CProgram;
struct CRoutine;
} // namespace script

/// The arguments of one call of a function of the program, exactly as the script gave them, with the declared
/// defaults for those left out.
class TfsMethodHelper {
public:
    explicit TfsMethodHelper(std::span<Variant> params, TfsObject* instance = nullptr) : Instance(instance)
    {
        for (Variant& param : params)
            FOwnPlaces.push_back(&param);
        FParams = FOwnPlaces;
    }
    /// The arguments where they lie, which the handler only reads but for `var` parameters.
    explicit TfsMethodHelper(std::span<Variant* const> params, TfsObject* instance = nullptr)
        : Instance(instance), FParams(params)
    {
    }
    TfsMethodHelper(const TfsMethodHelper&) = delete;
    TfsMethodHelper& operator=(const TfsMethodHelper&) = delete;

    int GetCount() const { return static_cast<int>(FParams.size()); }
    /// Unassigned beyond the last argument.
    const Variant& GetVParam(int index) const
    {
        return index >= 0 && index < GetCount() ? *FParams[index] : NoArgument;
    }
    const Variant& operator[](int index) const { return GetVParam(index); }
    /// Gives a `var` parameter its new value.
    void SetVParam(int index, Variant value);

    /// The object whose method is called; null for a plain function.
    TfsObject* const Instance;

private:
    static inline const Variant NoArgument;
    QVarLengthArray<Variant*, 6> FOwnPlaces;
    std::span<Variant* const> FParams;
};

/// Serves a function of the program. `methodName` is in upper case. An exception stops the script.
using TfsCallMethodEvent = std::function<Variant(const QString& methodName, TfsMethodHelper& caller)>;

class TfsCustomVariable : public std::enable_shared_from_this<TfsCustomVariable> {
public:
    TfsCustomVariable(QString name, TfsType type) : Name(std::move(name)), Type(std::move(type)) {}
    virtual ~TfsCustomVariable() = default;

    /// The value of a variable or constant; a function runs with its default arguments; a type has none.
    virtual Variant GetValue() { return {}; }

    const QString Name;
    const TfsType Type;
    /// The script's `AddedBy` at the time when the item was added.
    int AddedBy = 0;
    /// Null once the item has been removed.
    TfsScript* Owner = nullptr;
};

/// A global variable, or a constant.
class TfsVariable : public TfsCustomVariable {
public:
    TfsVariable(QString name, TfsType type, Variant value, bool isReadOnly);
    Variant GetValue() override { return Value; }

    Variant Value;
    const bool IsReadOnly;
};

class TfsTypeVariable : public TfsCustomVariable {
public:
    using TfsCustomVariable::TfsCustomVariable;
};

/// A function or procedure, whether the script declares it or the program.
class TfsCallable : public TfsCustomVariable {
public:
    explicit TfsCallable(std::shared_ptr<const TfsSignature> signature);

    const std::vector<TfsParamItem>& GetParams() const { return Signature->Params; }
    int GetNumberOfRequiredParams() const { return Signature->GetNumberOfRequiredParams(); }
    /// Omitted arguments take their defaults. Raises when there are too few or too many, and as `TfsScript::Execute`.
    Variant Call(std::vector<Variant> arguments);
    Variant GetValue() override { return Call({}); }

    const std::shared_ptr<const TfsSignature> Signature;

protected:
    virtual Variant CallWithAll(std::span<Variant> arguments) = 0;
};

/// A function that the program supplies.
class TfsMethodVariable : public TfsCallable {
public:
    /// Raises `EScriptError` for a declaration that cannot be read.
    TfsMethodVariable(const QString& declaration, TfsCallMethodEvent handler);

    const QString UpperName;
    const TfsCallMethodEvent OnCall;
    QString Category;
    QString Description;
    /// A promise that the handler runs no script, so that it can be lent a variable in place of a copy.
    bool IsSelfContained = false;
    /// Does what `OnCall` does, called straight where it is set.
    Variant (*Compute)(TfsMethodHelper& caller) = nullptr;
    /// What the engine may compute in place of a call where the arguments allow, with the same result: the text of
    /// an integer, as `IntToStr` gives it, the length of a text, as `Length` gives it, a part of a text, as `Copy`
    /// gives it, where one text lies in another, as `Pos` gives it, or a text in upper or lower case, as `UpperCase`
    /// and `LowerCase` give it.
    enum class TInline : uint8_t { None, IntegerText, TextLength, TextCopy, TextPosition, TextUpper, TextLower };
    TInline InlineAs = TInline::None;

    /// `Compute`, or else `OnCall`.
    Variant Invoke(TfsMethodHelper& caller) const { return Compute ? Compute(caller) : OnCall(UpperName, caller); }

protected:
    Variant CallWithAll(std::span<Variant> arguments) override;
};

/// A function that the script declares.
class TfsProcVariable : public TfsCallable {
public:
    TfsProcVariable(script::CRoutine& routine, std::weak_ptr<script::CProgram> program);

    /// Lives as long as the program does.
    script::CRoutine& Routine;
    const std::weak_ptr<script::CProgram> Program;

protected:
    Variant CallWithAll(std::span<Variant> arguments) override;
};

/// A class of `TfsObject`s with the properties and methods that scripts may use. A handler is only ever given an
/// object whose `ClassName` is this class or a descendant, so it may cast statically.
class TfsClassVariable : public TfsTypeVariable {
public:
    using TGetter = std::function<Variant(TfsObject& instance)>;
    using TSetter = std::function<void(TfsObject& instance, const Variant& value)>;

    struct CMember {
        QString TypeName;
        TGetter Get;
        TSetter Set;
        std::shared_ptr<TfsMethodVariable> Method; ///< null for a property
    };

    TfsClassVariable(const QString& name, QString ancestor);

    /// Read-only without a setter. The type may be registered later. A set such as `[fsBold, fsItalic]` reaches the
    /// setter as an array.
    void AddProperty(const QString& name, const QString& typeName, TGetter get, TSetter set = {});
    /// The handler finds the object in `caller.Instance`.
    void AddMethod(const QString& declaration, TfsCallMethodEvent handler);
    /// Among this class's own members only.
    std::shared_ptr<const CMember> FindMember(const QString& name) const;

    const QString Ancestor;

private:
    QHash<QString, std::shared_ptr<const CMember>> FMembers;
};
