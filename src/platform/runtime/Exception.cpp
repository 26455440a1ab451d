/*
 * Turns failures into text: `what` hands out the message as UTF-8 bytes kept inside the exception,
 * while `MessageOf` takes the QString of our own kind directly. Texts raised here pass through one
 * process-wide translator, null until set.
 */
#include "platform/runtime/Exception.h"

#include <atomic>

namespace {

std::atomic<QString (*)(const QString&)> g_Translator = nullptr;

} // namespace

const char* Exception::what() const noexcept
{
    // `Message` may be changed while the exception travels, so the bytes are renewed when they no longer match.
    if (const QByteArray utf8 = Message.toUtf8(); utf8 != FUtf8)
        FUtf8 = utf8;
    // The pointer holds until the exception dies or a later call finds `Message` changed.
    return FUtf8.constData();
}

void CheckListIndex(qsizetype index, qsizetype count)
{
    if (index < 0 || index >= count)
        throw EStringListError(TranslateMessage("List index out of bounds (%1)").arg(index));
}

QString MessageOf(const std::exception& error)
{
    if (const auto* ours = dynamic_cast<const Exception*>(&error))
        return ours->Message;
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return TranslateMessage("Out of memory");
    return QString::fromUtf8(error.what());
}

QString TranslateMessage(const QString& text)
{
    // Loaded once, so that the test and the call see the same pointer.
    const auto translator = g_Translator.load();
    return translator ? translator(text) : text;
}

void SetMessageTranslator(QString (*translator)(const QString&))
{
    g_Translator = translator;
}
