#include "platform/ui/FontDatabaseLoader.h"

#include <QFontDatabase>
#include <QStringList>
#include <fontconfig/fontconfig.h>

// The configuration read here becomes the library's current one, which Qt's own initialisation then finds in place.
CFontConfigLoader::CFontConfigLoader() : FThread([] { FcInit(); }) {}

// Asking for the families fills the whole database.
CFontDatabaseLoader::CFontDatabaseLoader() : FThread([] { QFontDatabase::families(); }) {}
