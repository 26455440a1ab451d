#pragma once

#include "platform/runtime/Exception.h"
#include "platform/runtime/Variant.h"

/// A fault in a script's text, or one that the engine itself meets while running it.
DECLARE_EXCEPTION(EScriptError, Exception);

/// Raises `EScriptError` with the translated message; `detail` takes the place of its "%1".
[[noreturn]] void RaiseScriptError(const char* message, const QString& detail = {});

/// Both count from 1; line 0 is no place at all.
struct TfsPosition {
    int Line = 0;
    int Column = 0;
};

enum TfsVarType { fvtInt, fvtBool, fvtFloat, fvtDate, fvtChar, fvtString, fvtEnum, fvtClass, fvtArray, fvtVariant };

/// The declared type of a variable, parameter or result.
struct TfsType {
    TfsVarType Kind = fvtVariant;
    QString Name = QStringLiteral("Variant");
    /// Of an array: its items and bounds. An array without declared bounds starts empty.
    std::shared_ptr<const TfsType> Element = nullptr;
    int Low = 0;
    int High = -1;

    /// "Integer", "String", "TDateTime" and the other names that every script knows.
    static std::optional<TfsType> BuiltIn(const QString& name);

    /// What a variable of this type holds before anything is assigned to it.
    Variant InitialValue() const;
    /// Converts a value that is about to be stored. Null and Unassigned stay what they are.
    void Coerce(Variant& value) const
    {
        if (!Holds(value.Type()))
            Convert(value);
    }

private:
    bool Holds(TVarType type) const
    {
        return Kind == fvtVariant || (Kind == fvtInt && type == varInteger) || (Kind == fvtFloat && type == varDouble);
    }
    void Convert(Variant& value) const;
};

/// Whether a value of one type may be given to a variable or parameter of the other. Numbers and dates mix freely; a
/// variant goes anywhere and takes anything.
bool TypesCompatible(TfsVarType declared, TfsVarType value);

struct TfsParamItem {
    QString Name;
    TfsType Type;
    bool IsVarParam = false;
    /// Absent for a required parameter.
    std::optional<Variant> DefValue;
};

/// The heading of a function or procedure.
struct TfsSignature {
    QString Name;
    std::vector<TfsParamItem> Params;
    /// Absent for a procedure.
    std::optional<TfsType> Result;

    int GetNumberOfRequiredParams() const;
};
