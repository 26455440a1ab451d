/*
 * Wraps libjpeg compression and decompression in C++ objects that read from a supply function and
 * write to a sink. The library calls back through C function pointers, which find their object
 * through client_data. Errors can't travel through its C frames as exceptions, so they are stored
 * in the session, a long jump leaves the library, and Raise turns them into exceptions again.
 */
#include "imaging/codecs/JpegSessions.h"

#include "imaging/core/kuvErrors.h"

#include <jerror.h>

namespace {

/// One for brightness and one for colour.
constexpr int TablesOfAKind = 2;
/// Every scan of a progressive file is a pass over the whole picture, and takes only a few bytes.
constexpr int MostScans = 500;

// client_data is a void pointer made from a CJpegSession pointer, so it has to be cast back to
// exactly that before the step down to the derived class.
template <class Session, class Info>
Session& SessionOf(Info* info)
{
    return static_cast<Session&>(*static_cast<CJpegSession*>(info->client_data));
}

bool SameCodes(const JHUFF_TBL* own, const JHUFF_TBL* other)
{
    // Element 0 of `bits` is unused in libjpeg, so the comparison starts at 1.
    return other && std::equal(own->bits + 1, std::end(own->bits), other->bits + 1) &&
           std::equal(own->huffval, std::end(own->huffval), other->huffval);
}

} // namespace

CJpegSession::CJpegSession()
{
    Jpeg().std_error(&FErrors);
    FErrors.output_message = [](j_common_ptr) {};
    // The library doesn't expect this to return, so it ends in a jump.
    FErrors.error_exit = [](j_common_ptr info) {
        auto& session = SessionOf<CJpegSession>(info);
        info->err->format_message(info, session.FMessage);
        session.Leave();
    };
}

void CJpegSession::CallBack(const std::function<void()>& code)
{
    try {
        return code();
    } catch (...) {
        FFailure = std::current_exception();
    }
    // Reached only after a failure. The jump is made outside the handler, so that the caught
    // exception is properly finished with first.
    Leave();
}

void CJpegSession::Leave()
{
    std::longjmp(FExit, 1);
}

void CJpegSession::Raise()
{
    // An exception from a callback goes before the library's message. Taking it out keeps it from
    // being raised again for a later error.
    if (FFailure)
        std::rethrow_exception(std::exchange(FFailure, nullptr));
    throw EkuvInvalidGraphic(FMessage, false);
}

CJpegDecompressor::CJpegDecompressor()
{
    Info.err = &FErrors;
    Info.client_data = static_cast<CJpegSession*>(this);
    Run([&] { Jpeg().CreateDecompress(&Info, JPEG_LIB_VERSION, sizeof Info); });

    // Creating the object clears the structure except for err and client_data, so the source and
    // the progress monitor are set after it.
    FSource.init_source = FSource.term_source = [](j_decompress_ptr) {};
    FSource.fill_input_buffer = [](j_decompress_ptr info) -> boolean {
        return SessionOf<CJpegDecompressor>(info).Fill();
    };
    FSource.skip_input_data = [](j_decompress_ptr info, long count) { SessionOf<CJpegDecompressor>(info).Skip(count); };
    FSource.resync_to_restart = [](j_decompress_ptr, int) -> boolean { return TRUE; };
    Info.src = &FSource;
    FProgress.progress_monitor = [](j_common_ptr info) {
        if (SessionOf<CJpegDecompressor>(info).Info.input_scan_number > MostScans)
            ERREXIT1(info, JERR_BAD_SCAN_SCRIPT, MostScans);
    };
    Info.progress = &FProgress;
}

CJpegDecompressor::~CJpegDecompressor()
{
    Jpeg().destroy_decompress(&Info);
}

/// False suspends the library.
bool CJpegDecompressor::Fill()
{
    // Stays 0 if there is no supply, which suspends the library; an empty span does the same.
    FSource.bytes_in_buffer = 0;
    if (FSupply)
        CallBack([this] {
            const std::span<const uint8_t> bytes = FSupply(std::exchange(FToSkip, 0));
            FSource.next_input_byte = bytes.data();
            FSource.bytes_in_buffer = bytes.size();
        });
    return FSource.bytes_in_buffer > 0;
}

void CJpegDecompressor::Skip(int64_t count)
{
    // With 30 bytes at hand, a skip of 100 uses up those 30 and leaves 70 in FToSkip for the next
    // call of the supply.
    const int64_t atHand = std::clamp<int64_t>(count, 0, FSource.bytes_in_buffer);
    FSource.next_input_byte += atHand;
    FSource.bytes_in_buffer -= atHand;
    FToSkip += std::max<int64_t>(count - atHand, 0);
}

void CJpegDecompressor::ReadTables(std::span<const uint8_t> tables)
{
    FSource.next_input_byte = tables.data();
    FSource.bytes_in_buffer = tables.size();
    Run([&] {
        // FALSE accepts a stream that has tables but no picture. The abort then readies the object
        // for the next header and keeps the tables.
        Jpeg().read_header(&Info, FALSE);
        Jpeg().abort_decompress(&Info);
    });
}

bool CJpegDecompressor::ReadHeader(TSupply supply)
{
    FSupply = std::move(supply);
    // Drops what is left of earlier input, so that the first read asks the new supply.
    FSource.bytes_in_buffer = FToSkip = 0;
    return Run([&] { return Jpeg().read_header(&Info, TRUE); }) == JPEG_HEADER_OK;
}

CJpegCompressor::CJpegCompressor(int components, TSink sink) : FSink(std::move(sink))
{
    Info.err = &FErrors;
    Info.client_data = static_cast<CJpegSession*>(this);
    Run([&] {
        Jpeg().CreateCompress(&Info, JPEG_LIB_VERSION, sizeof Info);
        // set_defaults derives its settings from the colour space, so these two come first.
        Info.input_components = components;
        Info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
        Jpeg().set_defaults(&Info);
    });

    FDestination.init_destination = [](j_compress_ptr info) { SessionOf<CJpegCompressor>(info).Empty(0); };
    FDestination.empty_output_buffer = [](j_compress_ptr info) -> boolean {
        // The whole buffer counts here, whatever free_in_buffer says; that is libjpeg's rule for
        // this callback.
        SessionOf<CJpegCompressor>(info).Empty(sizeof FOutput);
        return TRUE;
    };
    FDestination.term_destination = [](j_compress_ptr info) {
        SessionOf<CJpegCompressor>(info).Empty(sizeof FOutput - info->dest->free_in_buffer);
    };
    Info.dest = &FDestination;
}

CJpegCompressor::~CJpegCompressor()
{
    Jpeg().destroy_compress(&Info);
}

void CJpegCompressor::Empty(size_t count)
{
    CallBack([this, count] { FSink({FOutput, count}); });
    // Not reached if the sink fails, since CallBack then jumps away.
    FDestination.next_output_byte = FOutput;
    FDestination.free_in_buffer = sizeof FOutput;
}

void CJpegCompressor::AdoptTables(const jpeg_decompress_struct& source)
{
    for (int i = 0; i < TablesOfAKind; ++i) {
        if (const JQUANT_TBL* steps = source.quant_tbl_ptrs[i]) {
            JQUANT_TBL& own = *Info.quant_tbl_ptrs[i];
            // The compressor divides by eight times a step, in 16 bits.
            std::transform(steps->quantval, std::end(steps->quantval), own.quantval,
                           [](int step) { return std::clamp(step, 1, UINT16_MAX / 8); });
            // A table marked as sent is left out of the output. One that the clamping changed
            // differs from the source's and has to be written.
            own.sent_table = std::equal(own.quantval, std::end(own.quantval), steps->quantval);
        }
        // Huffman tables that were fitted to other pixels may lack codes that these need.
        Info.dc_huff_tbl_ptrs[i]->sent_table = SameCodes(Info.dc_huff_tbl_ptrs[i], source.dc_huff_tbl_ptrs[i]);
        Info.ac_huff_tbl_ptrs[i]->sent_table = SameCodes(Info.ac_huff_tbl_ptrs[i], source.ac_huff_tbl_ptrs[i]);
    }
    // A source with a single quantisation table uses it for colour too, so all components are
    // pointed at table 0.
    if (source.quant_tbl_ptrs[0] && !source.quant_tbl_ptrs[1])
        for (int component = 0; component < Info.num_components; ++component)
            Info.comp_info[component].quant_tbl_no = 0;
}

void CJpegCompressor::set_tables_sent(bool sent)
{
    // Sets the mark of all tables at once, and so overrides the choice AdoptTables made for each
    // if called after it.
    Jpeg().suppress_tables(&Info, sent);
}
