#pragma once

#include "params/ParamDescription.h"

#include <QStringList>

/// The items of the keys "chs" and "ckl".
struct CChoiceList {
    QStringList Captions, Values;
};

/// Reads "value,caption|value,'quoted, caption'|value". Raises for a value that is not of the type.
CChoiceList ParseChoiceList(const QString& text, ParamDataType type);
