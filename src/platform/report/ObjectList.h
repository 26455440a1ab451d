#pragma once

#include "platform/report/model/Component.h"

/// The classes that templates may use, and whose properties scripts see. The engine's pages, bands, memo, line,
/// picture and chart are always there.

/// A class registered twice counts once.
void RegisterReportClass(const TfrxClass& objectClass);
void UnregisterReportClass(const TfrxClass& objectClass);
/// In any letter case; null when there is none.
const TfrxClass* FindReportClass(QStringView name);
const std::vector<const TfrxClass*>& RegisteredReportClasses();

/// Registers the rich-text object.
class TfrxRichObject {
public:
    TfrxRichObject();
};
