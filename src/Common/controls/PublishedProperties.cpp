/*
 * Finds Qt properties by name and sorts their types into a few kinds. FindProperty serves the
 * tests, reads and writes alike; without a match it returns an invalid QMetaProperty, for which
 * the tests give false, reading gives an invalid QVariant and writing returns false.
 */
#include "Common/controls/PublishedProperties.h"

#include <QMetaProperty>

namespace {

QMetaProperty FindProperty(const QObject* object, const QString& name)
{
    const QMetaObject& type = *object->metaObject();
    const QByteArray wanted = name.toUtf8();
    int index = type.indexOfProperty(wanted.constData());
    // Runs only when the exact spelling was not found. Inherited properties have the lower
    // indexes, so counting down prefers the most derived class among names that differ only in
    // case.
    for (int candidate = type.propertyCount() - 1; index < 0 && candidate >= 0; --candidate) {
        if (wanted.compare(type.property(candidate).name(), Qt::CaseInsensitive) == 0)
            index = candidate;
    }
    return index < 0 ? QMetaProperty() : type.property(index);
}

TTypeKind KindOf(const QMetaProperty& property)
{
    const QMetaType type = property.metaType();
    // Enumerations are told by their flag, as each has a type id of its own that the switch below
    // could not list.
    if (type.flags() & QMetaType::IsEnumeration)
        return tkEnumeration;
    if ((type.flags() & QMetaType::PointerToQObject) || type == QMetaType::fromType<QObjectList>())
        return tkClass;
    switch (type.id()) {
    case QMetaType::Bool:
        return tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return tkInteger;
    case QMetaType::Float:
    case QMetaType::Double:
        return tkFloat;
    case QMetaType::QString:
        return tkUString;
    case QMetaType::QStringList:
        return tkClass;
    default:
        return tkUnknown;
    }
}

} // namespace

bool IsPropOfKind(const QObject* object, const QString& name, TTypeKind kind)
{
    const QMetaProperty property = FindProperty(object, name);
    return property.isValid() && KindOf(property) == kind;
}

bool IsStrProp(const QObject* object, const QString& name)
{
    return IsPropOfKind(object, name, tkUString);
}

bool IsOrdProp(const QObject* object, const QString& name)
{
    return IsPropOfKind(object, name, tkInteger) || IsPropOfKind(object, name, tkEnumeration);
}

QVariant GetPropValue(const QObject* object, const QString& name)
{
    return FindProperty(object, name).read(object);
}

bool SetPropValue(QObject* object, const QString& name, const QVariant& value)
{
    return FindProperty(object, name).write(object, value);
}

const QMetaObject* NearestQtClass(const QObject* object)
{
    const QMetaObject* type = object->metaObject();
    // Ends at QObject at the latest. The test is the first letter alone, so the program's own
    // classes must not begin with "Q".
    while (type->className()[0] != 'Q')
        type = type->superClass();
    return type;
}
