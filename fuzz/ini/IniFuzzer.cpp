/*
 * Turns arbitrary bytes into options and checks that the saved text is stable under another load
 * and save. Each section is then listed, read through the typed readers, written back from its own
 * lines and erased, all on the same store.
 */
#include "Common/options/OptionsStores.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/StringList.h"

namespace {

void ReadEveryWay(TCustomOptions& options, const QString& section)
{
    TStringList keys, lines;
    options.ReadSectionKeys(section, {}, keys);
    for (const QString& key : keys) {
        options.ReadBool(section, {}, key, false);
        options.ReadInteger(section, {}, key, 0);
        options.ReadFloat(section, {}, key, 0);
        options.ReadDateTime(section, {}, key, {});
    }
    options.ReadStrings(section, {}, lines, "Item");
    options.ReadSectionValues(section, {}, lines);
    options.ReplaceSection(section, "Copy", lines);
}

} // namespace

/// Any bytes load as options without an exception, and saving and loading them again changes nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TOptionsMemory options;
    options.LoadFromText(DecodeTextFile(QByteArrayView(data, size)));
    const QString saved = options.SaveToText();
    options.LoadFromText(saved);
    // Two saves are compared, not a save and the input, since the first load may normalise what it
    // is given.
    if (options.SaveToText() != saved)
        std::abort();

    TStringList sections;
    options.ReadSectionNames(sections, true);
    for (const QString& section : sections) {
        ReadEveryWay(options, section);
        options.EraseSectionTree(section);
    }
    return 0;
}
