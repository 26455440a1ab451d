#pragma once

#include "platform/report/model/Property.h"
#include "platform/runtime/Exception.h"
#include "platform/script/Object.h"

/// A fault in a template, or in what a report is asked to do.
DECLARE_EXCEPTION(EReportError, Exception);

/// Objects measure in 1/96 inch.
constexpr double UnitsPerInch = 96;
constexpr double UnitsPerMillimetre = UnitsPerInch / 25.4;

/// A class of report objects as a value. Each class has one, which its static function `Class` returns:
///
///     static const TfrxClass info = ClassOf<TMyView>("TMyView", TfrxView::Class(), {Published("Size",
///     &TMyView::Size)});
struct TfrxClass {
    QString Name;
    const TfrxClass* Ancestor = nullptr;
    /// Those that the class adds to its ancestor's.
    std::vector<CProperty> Properties = {};
    /// Both are null for an abstract class.
    std::unique_ptr<TfrxComponent> (*Create)() = nullptr;
    std::unique_ptr<TfrxComponent> (*Copy)(const TfrxComponent& source) = nullptr;

    /// Also among the inherited ones, in any letter case; null when there is none.
    const CProperty* FindProperty(QStringView name) const;
};

template <class Component>
TfrxClass ClassOf(const QString& name, const TfrxClass& ancestor, std::vector<CProperty> properties = {})
{
    using TResult = std::unique_ptr<TfrxComponent>;
    return {name, &ancestor, std::move(properties), []() -> TResult { return std::make_unique<Component>(); },
            [](const TfrxComponent& source) -> TResult {
                return std::make_unique<Component>(static_cast<const Component&>(source));
            }};
}

/// Anything that a template is made of. It owns its children; a copy has copies of them.
class TfrxComponent : public TfsObject {
public:
    static const TfrxClass& Class();
    virtual const TfrxClass& GetClass() const = 0;
    QString ClassName() const override { return GetClass().Name; }
    /// What the object is called in messages to the author of a template.
    virtual QString GetDescription() const { return ClassName(); }

    /// Whether such an object may be put into this one.
    virtual bool Accepts(const TfrxComponent& /*child*/) const { return false; }
    /// Raises `EReportError` for a child that is not accepted.
    TfrxComponent& AddObject(std::unique_ptr<TfrxComponent> child);
    template <class Component>
    Component& Add()
    {
        return static_cast<Component&>(AddObject(std::make_unique<Component>()));
    }

    TfrxComponent* GetParent() const { return FParent; }
    const std::vector<std::unique_ptr<TfrxComponent>>& GetObjects() const { return FObjects; }
    /// The children of that class, in their order.
    template <class Component>
    std::vector<Component*> ObjectsOf() const
    {
        std::vector<Component*> found;
        for (const auto& object : FObjects)
            if (auto* match = dynamic_cast<Component*>(object.get()))
                found.push_back(match);
        return found;
    }
    /// The descendants at any depth.
    std::vector<TfrxComponent*> GetAllObjects() const;
    /// Among the descendants, in any letter case; null when there is none.
    TfrxComponent* FindObject(const QString& name) const;
    /// Takes a name such as "MemoView3" that nothing else in its report has.
    void CreateUniqueName();

    /// The template attributes, each as ` Name="value"`, of the properties that differ from those of another object
    /// of this class; an ancestor's come first.
    QString Diff(const TfrxComponent& other) const;

    QString Name;
    bool Visible = true;
    /// The name of a script procedure, which may take the object as its one parameter.
    QString OnBeforePrint;

protected:
    TfrxComponent() = default;
    TfrxComponent(const TfrxComponent& source);
    void RemoveObjects() { FObjects.clear(); }

private:
    TfrxComponent* FParent = nullptr;
    std::vector<std::unique_ptr<TfrxComponent>> FObjects;
};

template <class Component>
std::unique_ptr<Component> CloneOf(const Component& source)
{
    return std::unique_ptr<Component>(static_cast<Component*>(source.GetClass().Copy(source).release()));
}
