#include "platform/ui/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

// The library makes its configuration once and keeps the first one made when two threads race, so this call and
// Qt's own are both safe in either order.
CFontConfigurationLoader::CFontConfigurationLoader() : FThread([] { FcInit(); }) {}

CFontConfigurationLoader::~CFontConfigurationLoader()
{
    FThread.join();
}
