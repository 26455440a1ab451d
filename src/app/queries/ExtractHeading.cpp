#include "app/queries/ExtractHeading.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/DateTime.h"

QString ExtractHeading(const QString& sourceName)
{
    const QString source = sourceName.isEmpty() ? Localize("Витяг станом на ")
                                                : Localize("Витяг з ") + sourceName + " " + Localize("станом на ");
    return source + DateToStr(Date()) + ":";
}
