#pragma once

#include <QString>
#include <QVariant>

class QObject;
struct QMetaObject;

/// Q_PROPERTYs by name. A name is taken as spelled when the class has it, else without regard to case.

enum TTypeKind {
    tkUnknown,
    tkInteger,
    tkEnumeration, ///< bool included
    tkFloat,
    tkUString,
    tkClass, ///< a pointer to an object, a list of such (QObjectList) or a list of lines (QStringList)
};

bool IsStrProp(const QObject* object, const QString& name);
bool IsPropOfKind(const QObject* object, const QString& name, TTypeKind kind);
/// True for an integer, enumeration or boolean property.
bool IsOrdProp(const QObject* object, const QString& name);

/// Not valid when there is no such property.
QVariant GetPropValue(const QObject* object, const QString& name);
bool SetPropValue(QObject* object, const QString& name, const QVariant& value);

/// The first of Qt's own classes among the object's class and its bases.
const QMetaObject* NearestQtClass(const QObject* object);
