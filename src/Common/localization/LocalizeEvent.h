#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <type_traits>

/// A handler of language-file entries: a lambda, or `{object, &Class::Method}`.
/// While a component is localised it gets (key, value, hint) and returns true for an entry that it has dealt with.
/// Two handlers are equal when they are the same method of the same object, or come from the same lambda expression.
class TLocalizeEvent {
public:
    TLocalizeEvent() = default;
    TLocalizeEvent(std::nullptr_t) {}

    template <class Object, class Method>
    TLocalizeEvent(Object* object, Method method)
        : FCall(std::bind_front(method, object)), FObject(object),
          FMethod(reinterpret_cast<const char*>(&method), sizeof method)
    {
    }

    template <class Function>
    requires(std::is_class_v<Function> && !std::is_same_v<Function, TLocalizeEvent>) TLocalizeEvent(Function function)
        : FCall(std::move(function))
    {
    }

    explicit operator bool() const { return bool(FCall); }
    bool operator()(const QString& first, const QString& second, const QString& third) const
    {
        return FCall(first, second, third);
    }
    bool operator==(const TLocalizeEvent& other) const
    {
        return FObject == other.FObject && FMethod == other.FMethod && FCall.target_type() == other.FCall.target_type();
    }

private:
    std::function<bool(const QString&, const QString&, const QString&)> FCall;
    const void* FObject = nullptr;
    QByteArray FMethod;
};

/// After a change of language, components of a higher priority are translated first.
constexpr int LocalizeEventPriorityHighest = 0x7FFFFFFF;
constexpr int LocalizeEventPriorityHigh = 0x3FFFFFFF;
constexpr int LocalizeEventPriorityNormal = 0;
constexpr int LocalizeEventPriorityLow = -0x3FFFFFFF;
constexpr int LocalizeEventPriorityLowest = -0x7FFFFFFF;
/// Keeps the priority that a remembered component has.
constexpr int LocalizeEventPriorityUnknown = LocalizeEventPriorityLowest - 1;

/// A handler gets these as the value, with an empty key, before and after a component's entries.
inline const QString LocalizeEventParamCaptionStart = QStringLiteral("start");
inline const QString LocalizeEventParamCaptionEnd = QStringLiteral("end");
