#pragma once

#include "platform/report/model/Component.h"

class TfsScript;

/// Declares a class to a script with its own properties and their enumerations. The engine does so for every
/// registered class; what a script module declares under the same name takes precedence.
void PublishClass(TfsScript& script, const TfrxClass& objectClass);

/// Declares the registered classes, the named colours, `Report` and the report's named objects.
void PublishObjects(TfsScript& script, TfrxComponent& report);
