/*
 * Loads the system zlib through CSharedLibrary, calls a function resolved from it, and checks that
 * a missing function and a missing library both raise an Exception whose Message names the library
 * file.
 */
#include "platform/runtime/SharedLibrary.h"
#include "platform/runtime/Exception.h"
#include "support/main/Testing.h"

TEST(SharedLibrary, ResolvesFunctionsAndNamesWhatIsMissing)
{
    const CSharedLibrary zlib("libz.so.1");
    const char* (*version)() = nullptr;
    zlib.Resolve("zlibVersion", version);
    // Only the major number is compared, so that any 1.x release passes.
    EXPECT_EQ(QString(version()).section('.', 0, 0), "1");

    void (*missing)() = nullptr;
    try {
        zlib.Resolve("zlibNoSuchFunction", missing);
        ADD_FAILURE() << "a missing function was resolved";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message.contains("libz.so.1")) << error.Message;
    }
    try {
        const CSharedLibrary absent("libmorvek-absent.so.1");
        ADD_FAILURE() << "a missing library was loaded";
    } catch (const Exception& error) {
        EXPECT_TRUE(error.Message.contains("libmorvek-absent.so.1")) << error.Message;
    }
}
