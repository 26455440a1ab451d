/*
 * Loads arbitrary bytes as RTF into a text document, then parses them again for the writer.
 * Nothing is caught here, so an exception from either path escapes.
 */
#include "platform/richtext/RichDocument.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QImageReader>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static auto* application = new QGuiApplication(*argc, *argv);
    QImageReader::setAllocationLimit(16);
    return application ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView rtf(data, size);
    QTextDocument document;
    LoadRtf(rtf, document);
    CRtfWriter().Write(ParseRtf(rtf));
    return 0;
}
