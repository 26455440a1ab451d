/*
 * Packs and unpacks byte arrays in memory as gzip data through zlib. Both directions set up a
 * stream and hand it to the same loop, which collects output in 16 KB chunks until zlib reports
 * the end. A scope guard releases the stream's state on return and on a raised error alike.
 */
#include "platform/report/model/Gzip.h"

#include "platform/report/model/Component.h"
#include "platform/runtime/ScopeExit.h"

#define ZLIB_CONST
#include <zlib.h>

namespace {

// Adding 16 makes zlib write and expect a gzip header and trailer in place of its own.
constexpr int GzipWindowBits = MAX_WBITS + 16;

/// Calls `step` until the stream ends; nothing when it fails or gives more than `limit` bytes.
std::optional<QByteArray> Pump(z_stream& stream, const QByteArray& input, int (*step)(z_streamp, int), qsizetype limit)
{
    stream.next_in = reinterpret_cast<const Bytef*>(input.data());
    stream.avail_in = uInt(input.size());
    QByteArray output;
    char chunk[16384];
    while (output.size() <= limit) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        // The whole input is there from the start, so deflate is told to finish at once. Truncated
        // input leaves inflate unable to progress; it then returns an error status, which ends the
        // loop.
        const int status = step(&stream, step == deflate ? Z_FINISH : Z_NO_FLUSH);
        output.append(chunk, sizeof chunk - stream.avail_out);
        if (status == Z_STREAM_END)
            return output;
        if (status != Z_OK)
            break;
    }
    return std::nullopt;
}

} // namespace

bool IsGzip(const QByteArray& bytes)
{
    return bytes.startsWith("\x1F\x8B");
}

QByteArray Gzip(const QByteArray& bytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    const CScopeExit end([&] { deflateEnd(&stream); });
    return Pump(stream, bytes, deflate, std::numeric_limits<qsizetype>::max()).value();
}

QByteArray Gunzip(const QByteArray& packed, qsizetype limit)
{
    z_stream stream{};
    inflateInit2(&stream, GzipWindowBits);
    const CScopeExit end([&] { inflateEnd(&stream); });
    if (auto bytes = Pump(stream, packed, inflate, limit))
        return *bytes;
    throw EReportError(TranslateMessage("The packed template is damaged or too large"));
}
