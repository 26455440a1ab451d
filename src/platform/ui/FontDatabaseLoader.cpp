#include "platform/ui/FontDatabaseLoader.h"

#include <QFontDatabase>

// Asking for the families fills the whole database.
CFontDatabaseLoader::CFontDatabaseLoader() : FThread([] { QFontDatabase::families(); }) {}

CFontDatabaseLoader::~CFontDatabaseLoader()
{
    FThread.join();
}
