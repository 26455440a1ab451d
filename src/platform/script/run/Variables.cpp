/*
 * Builds the nodes through which a script reads and writes its variables and their items.
 * `MakeGlobal` and `MakeLocal` choose a small place object that turns a frame into the address of
 * a value, and one template makes a node of it. `MakeIndexed` puts such a node, or another
 * container expression, under a list of indexes, which `Load` and `Store` follow down to the item.
 * Where a variable can live in a register, its node also tells the integer coder so.
 */
#include "platform/runtime/ScopeExit.h"
#include "platform/script/run/Expressions.h"
#include "platform/script/run/IntegerCode.h"

#include <QVarLengthArray>

namespace script {

namespace {

/// A variable whose address a small `Place` finds.
template <class Place>
class CVariableAt final : public CVariable {
public:
    explicit CVariableAt(Place place) : FPlace(place) { IsAssignable = IsPure = HasPlace = true; }

    Variant& Address(CFrame& frame) const override { return FPlace.In(frame); }
    const Variant* Where(CFrame& frame) const override { return &FPlace.In(frame); }
    Variant Evaluate(CFrame& frame) const override { return CopyOf(FPlace.In(frame)); }
    CNumber Number(CFrame& frame) const override { return NumberIn(FPlace.In(frame)); }
    std::optional<int> CodeInteger(CIntegerCoder& coder) const override;
    std::optional<int> CodeIntegerTarget(CIntegerCoder& coder) const override;
    void Assign(CFrame& frame, Variant value) const override
    {
        Type.Coerce(value);
        MoveInto(FPlace.In(frame), value);
    }
    // Nodes with different kinds of place are different classes, so the cast fails for them and
    // they count as different even if they would reach the same value.
    bool IsSameAs(const CExpression& other) const override
    {
        const auto* variable = dynamic_cast<const CVariableAt*>(&other);
        return variable && variable->FPlace == FPlace;
    }

private:
    Place FPlace;
};

template <class Place>
TExpression VariableAt(Place place)
{
    return std::make_unique<CVariableAt<Place>>(place);
}

// The node keeps the bare address, so the variable has to outlive it and stay where it is. Two
// such places are equal when the addresses are, whatever the values.
struct CGlobalPlace {
    Variant* Value;
    Variant& In(CFrame&) const { return *Value; }
    bool operator==(const CGlobalPlace&) const = default;
};

// Goes straight to the slot's own value without looking for a reference, so it must not be used
// for a `var` parameter.
struct COwnSlot {
    int Slot;
    Variant& In(CFrame& frame) const { return frame.Slots[Slot].Value; }
    bool operator==(const COwnSlot&) const = default;
};

/// A `var` parameter of this frame.
struct COwnReference {
    int Slot;
    Variant& In(CFrame& frame) const
    {
        // A slot that was bound to no variable serves as the variable itself.
        CSlot& slot = frame.Slots[Slot];
        return slot.Reference ? *slot.Reference : slot.Value;
    }
    bool operator==(const COwnReference&) const = default;
};

// `MakeLocal` does not pass on whether an outer variable is a `var` parameter, so the slot is
// asked at each access.
struct CAnySlot {
    int LevelsOut, Slot;
    Variant& In(CFrame& frame) const
    {
        CSlot& slot = frame.Enclosing(LevelsOut).Slots[Slot];
        return slot.Reference ? *slot.Reference : slot.Value;
    }
    bool operator==(const CAnySlot&) const = default;
};

/// A variable of another frame has no register.
template <class Place>
std::optional<int> CVariableAt<Place>::CodeInteger(CIntegerCoder&) const
{
    return {};
}

// The specializations have to stand before `MakeGlobal` and `MakeLocal`, which instantiate the
// class together with its virtual methods.
template <>
std::optional<int> CVariableAt<CGlobalPlace>::CodeInteger(CIntegerCoder& coder) const
{
    return coder.Place(*FPlace.Value, Type);
}

template <>
std::optional<int> CVariableAt<COwnSlot>::CodeInteger(CIntegerCoder& coder) const
{
    return coder.Slot(FPlace.Slot, Type);
}

template <>
std::optional<int> CVariableAt<COwnReference>::CodeInteger(CIntegerCoder& coder) const
{
    return coder.Slot(FPlace.Slot, Type);
}

/// Only the slots of the routine's own frame have registers, which it writes as it reads them.
template <class Place>
std::optional<int> CVariableAt<Place>::CodeIntegerTarget(CIntegerCoder& coder) const
{
    // A global can thus be read by integer code, but is no target for it.
    if constexpr (std::is_same_v<Place, COwnSlot> || std::is_same_v<Place, COwnReference>)
        return CodeInteger(coder);
    else
        return {};
}

// Script texts count from 1: in a text of three characters the indexes 1 to 3 give the offsets 0
// to 2, while 0 and 4 raise an error. In an empty text no index is valid.
qsizetype CharacterOffset(const QString& text, int index)
{
    if (index < 1 || index > text.size())
        RaiseScriptError("Text index %1 is out of bounds", QString::number(index));
    return index - 1;
}

// Takes one index off the front at each step. For `a[2][5]` with an array of texts, the first step
// finds the text at 2, the second its fifth character, and the empty rest then returns that.
Variant Load(const Variant& container, std::span<const int> indexes)
{
    if (indexes.empty())
        return container;
    if (container.IsString())
        return Load(CharacterText(container.Text()[CharacterOffset(container.Text(), indexes[0])]), indexes.subspan(1));
    return Load(container.GetElement(indexes[0]), indexes.subspan(1));
}

// Needs at least one index, which `MakeIndexed` sees to by adding one to each node it makes or
// extends.
void Store(Variant& container, std::span<const int> indexes, Variant value)
{
    const int index = indexes[0];
    if (container.IsString() && indexes.size() == 1) {
        // Only the first character of the value is used; an empty value takes the old character
        // out and shortens the text.
        container.Text().replace(CharacterOffset(container.Text(), index), 1, value.ToString().left(1));
    } else if (indexes.size() == 1) {
        container.SetElement(index, std::move(value));
    } else {
        // While it is out of its container the inner array has one owner, and changes without being copied.
        Variant inner = container.GetElement(index);
        container.SetElement(index, {});
        // Runs when the nested `Store` raises as well, so a bad index further down does not leave
        // the container with an empty item.
        const CScopeExit putBack([&] { container.SetElement(index, std::move(inner)); });
        Store(inner, indexes.subspan(1), std::move(value));
    }
}

/// All indexes are computed before the container is touched, since computing one may change it.
class CIndexed final : public CExpression {
public:
    explicit CIndexed(TExpression container)
        : FContainer(std::move(container)), FVariable(dynamic_cast<const CVariable*>(FContainer.get()))
    {
        Type = FContainer->Type;
        IsAssignable = FContainer->IsAssignable;
    }

    void AddIndex(TExpression index)
    {
        // Worked out before the new index is moved into the list, and covering the earlier ones
        // too: a single impure index makes the whole access impure and takes its place away.
        IsPure = FContainer->IsPure && std::ranges::all_of(FIndexes, &CExpression::IsPure) && index->IsPure;
        HasPlace = BuildsFastNodes && FVariable && IsPure;
        FIndexes.push_back(std::move(index));
        // Each index goes one level down. For an array of strings the first gives the string type
        // and the second `Char`; an index into anything else leaves the type open.
        Type = Type.Element ? TfsType(*Type.Element) : Type.Kind == fvtString ? TfsType{fvtChar, "Char"} : TfsType();
    }

    Variant Evaluate(CFrame& frame) const override
    {
        const auto indexes = ComputeIndexes(frame);
        // A variable is read at its address, which spares a copy of the whole container.
        return FVariable ? Load(FVariable->Address(frame), indexes) : Load(FContainer->Evaluate(frame), indexes);
    }

    /// The item of an array, as `Load` finds it; a character of a text has no place.
    const Variant* Where(CFrame& frame) const override
    {
        // May be called only where `HasPlace` is set, since `FVariable` is used without a test for
        // null.
        const auto indexes = ComputeIndexes(frame);
        const Variant* place = &FVariable->Address(frame);
        for (const int index : indexes) {
            if (!place->IsArray())
                return nullptr;
            place = &place->GetElement(index);
        }
        return place;
    }

    void Assign(CFrame& frame, Variant value) const override
    {
        Type.Coerce(value);
        const auto indexes = ComputeIndexes(frame);
        if (FVariable)
            return Store(FVariable->Address(frame), indexes, std::move(value));
        // A container that is not a variable has no address to change in place, so its value is
        // fetched, changed and assigned back as a whole.
        Variant container = FContainer->Evaluate(frame);
        Store(container, indexes, std::move(value));
        FContainer->Assign(frame, std::move(container));
    }

private:
    QVarLengthArray<int, 4> ComputeIndexes(CFrame& frame) const
    {
        QVarLengthArray<int, 4> indexes;
        for (const TExpression& index : FIndexes)
            indexes.push_back(index->Evaluate(frame).ToInt());
        return indexes;
    }

    // Must be declared before `FVariable`, which the constructor initializes by looking into it.
    // `FVariable` owns nothing and is null when the container is not a variable.
    TExpression FContainer;
    const CVariable* FVariable;
    TExpressions FIndexes;
};

} // namespace

// Types are to be changed through here, so that `HasNumber` keeps in step with them.
void SetType(CExpression& variable, const TfsType& type)
{
    variable.Type = type;
    variable.HasNumber = BuildsFastNodes && (type.Kind == fvtInt || type.Kind == fvtFloat);
}

TExpression MakeGlobal(TfsVariable& variable)
{
    TExpression node = VariableAt(CGlobalPlace{&variable.Value});
    node->FixedPlace = &variable.Value;
    SetType(*node, variable.Type);
    node->IsAssignable = !variable.IsReadOnly;
    return node;
}

// Leaves the type unset. Only a plain local of the routine's own frame gets `OwnSlot`, because the
// value of a reference may lie outside its slot.
TExpression MakeLocal(int levelsOut, int slot, bool isReference)
{
    if (levelsOut > 0)
        return VariableAt(CAnySlot{levelsOut, slot});
    if (isReference)
        return VariableAt(COwnReference{slot});
    TExpression node = VariableAt(COwnSlot{slot});
    node->OwnSlot = slot;
    return node;
}

// Gathers `a[1][2]` into one node with the indexes 1 and 2. Nested nodes would not do the same, as
// an indexed node is no `CVariable` and the outer one would copy the inner array to change it.
TExpression MakeIndexed(TExpression container, TExpression index)
{
    if (!dynamic_cast<CIndexed*>(container.get()))
        container = std::make_unique<CIndexed>(std::move(container));
    static_cast<CIndexed&>(*container).AddIndex(std::move(index));
    return container;
}

} // namespace script
