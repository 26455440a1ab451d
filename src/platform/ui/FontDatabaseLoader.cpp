#include "platform/ui/FontDatabaseLoader.h"

#include <QFontDatabase>
#include <QStringList>

// Asking for the families fills the whole database.
CFontDatabaseLoader::CFontDatabaseLoader() : FThread([] { QFontDatabase::families(); }) {}

CFontDatabaseLoader::~CFontDatabaseLoader()
{
    FThread.join();
}
