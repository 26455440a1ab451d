#include "platform/ui/FontDatabaseLoader.h"

#include "platform/system/Threads.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>
#include <QTextLayout>
#include <fontconfig/fontconfig.h>
#include <mutex>

namespace {

// The library builds its configuration anew in each thread that asks before any has finished, so a second reader
// waits for the first instead of parsing the same files beside it.
std::once_flag ConfigurationRead;

void ReadConfiguration()
{
    std::call_once(ConfigurationRead, [] { FcInit(); });
}

} // namespace

// The configuration read here becomes the library's current one, which Qt's own initialisation then finds in place.
CFontConfigLoader::CFontConfigLoader()
    : FThread([] {
          LeaveMakersProcessor();
          ReadConfiguration();
      })
{
}

// Asking for the families fills the whole database. Laying out a text in the application's font then finds the
// fonts that stand in for the characters that it lacks; the database keeps that list for all threads, so the first
// window on the main thread only loads its own font.
CFontDatabaseLoader::CFontDatabaseLoader()
    : FThread([] {
          LeaveMakersProcessor();
          ReadConfiguration();
          QFontDatabase::families();
          QTextLayout layout("Aa", QGuiApplication::font());
          layout.beginLayout();
          layout.createLine();
          layout.endLayout();
      })
{
}
