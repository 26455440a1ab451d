/*
 * Reads and writes the file structure: header, chain of directories, and strips. Reading follows
 * the chain, makes a page from each directory and gathers the faults, which are raised together at
 * the end. Writing settles the header's variant first, applies the tags, then puts out all strips
 * and after them the directories, since those must name the strips' final places. Offsets count
 * from the header's base and not from the start of the stream.
 */
#include "imaging/formats/tiff/kuvTIFF.h"

#include "Common/localization/Localization.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/formats/kuvFormatSupport.h"
#include "platform/runtime/Stream.h"

namespace {

constexpr int ClassicHeaderSize = 8;
/// Pixels of more bytes than this may not fit a classic file.
constexpr int64_t MostClassicBytes = 0x7FFF0000;

QString PageFault(int page, const QString& fault)
{
    return "\r\nPage " + QString::number(page) + "-" + fault;
}

/// 0 where the stream has no more.
uint64_t ReadDirectoryOffset(TStream& stream, const TkuvTIFFHeader& header)
{
    const int size = header.GetOffsetSize();
    return stream.GetSize() - stream.GetPosition() >= size ? header.ReadNumber(stream, size) : 0;
}

/// A strip that reaches beyond the file is refused when it is fetched, and costs nothing.
void SpendOnStrips(CTiffReadLimit& limit, const TkuvImageStripsInfo& strips)
{
    // A strip within the file is charged to the limit that all pages share, and the read fails
    // once that is used up.
    for (int i = 0; i < strips.GetCount(); ++i)
        if (const uint64_t size = strips.GetByteCounts(i); limit.Holds(0, size) && !limit.Spend(size))
            throw EkuvInvalidGraphic("tifeIncorrectStripLength");
}

// Counted in double, so that large sides cannot overflow the product.
double PixelCount(const TkuvGraphicPage& page)
{
    return double(page.GetImage().GetWidth()) * page.GetImage().GetHeight();
}

} // namespace

void TkuvTIFF::ReadInternal(TStream& stream, int64_t size)
{
    ClearInternal();
    const int64_t end = kuvFindImageEnd(stream, size, ClassicHeaderSize);
    TkuvTIFFHeader header;
    header.LoadFromStream(stream);
    if (!header.IsValidTIFF())
        throw EkuvInvalidGraphic("Stream does not contain a valid TIFF graphic");
    InvertByteOrder = header.GetInvertByteOrder();
    IsBigTIFF = header.GetIsBigTIFF();
    // Raised only after the whole chain was followed, so one message names every page at fault.
    if (const QString faults = ReadDirectories(stream, header, {header.Base, end}); !faults.isEmpty())
        throw EkuvTIFFInvalidTag(faults);
}

/// Goes on after a page that is at fault, and gives a line for each.
QString TkuvTIFF::ReadDirectories(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit limit)
{
    QString faults;
    std::set<uint64_t> seen;
    uint64_t offset = ReadDirectoryOffset(stream, header);
    do {
        // An offset seen before would make the chain run in circles. A 0 gets here only as the
        // first offset, meaning a file without directories; later ones end the loop normally.
        if (offset == 0 || !limit.Holds(offset, 0) || !seen.insert(offset).second) {
            // Even the tolerant setting needs one page already read, or there would be nothing to
            // show.
            const bool tolerated = kuvTIFFSkipNotCriticalErrors && GetPagesCount() > 0;
            return tolerated ? faults : faults + PageFault(GetPagesCount(), "Tag offset incorrect");
        }
        stream.SetPosition(header.Base + offset);
        faults += ReadPage(stream, header, limit);
        // Relies on ReadPage leaving the stream right behind the directory's entries, where the
        // next offset stands.
        offset = ReadDirectoryOffset(stream, header);
    } while (offset != 0);
    return faults;
}

QString TkuvTIFF::ReadPage(TStream& stream, const TkuvTIFFHeader& header, CTiffReadLimit& limit)
{
    const int index = AddPage();
    TkuvTIFFPage& page = *GetPages(index);
    try {
        page.Tags.LoadFromStream(stream, header, limit);
        page.PrepareNewFromTags(header);
        SpendOnStrips(limit, page.GetImage().FileStripsInfo);
    } catch (const EkuvTIFFInvalidTag& error) {
        // A fault in the first page is reported whatever the setting. A reported page stays in the
        // list, so later page numbers still match the file; a tolerated one is removed.
        if (!kuvTIFFSkipNotCriticalErrors || index == 0)
            return PageFault(index, error.Message);
        RemovePage(index);
    }
    return {};
}

TkuvTIFFHeader TkuvTIFF::MakeHeader() const
{
    TkuvTIFFHeader header;
    header.SetInvertByteOrder(InvertByteOrder);
    header.SetIsBigTIFF(IsBigTIFF);
    return header;
}

void TkuvTIFF::ApplyAllTags()
{
    for (int i = 0; i < GetPagesCount(); ++i)
        GetPages(i)->ApplyTags(MakeHeader());
    UpdateActiveImage();
    Changed();
}

void TkuvTIFF::WriteInternal(TStream& stream, bool bindAfter)
{
    if (AutoBigTIFF) {
        // An estimate from the unpacked rows, whatever the compression: 60000 rows of 40000 bytes
        // are 2.4 billion, above the limit of 2147418112, and give a BigTIFF.
        double bytes = 0;
        for (int i = 0; i < GetPagesCount(); ++i)
            bytes += double(GetPages(i)->GetImage().GetUnpackedRowSize()) * GetPages(i)->GetImage().GetHeight();
        IsBigTIFF = bytes > MostClassicBytes;
    }
    // Must follow the choice above, because MakeHeader hands IsBigTIFF to the pages.
    ApplyAllTags();

    TkuvTIFFHeader header = MakeHeader();
    header.SaveToStream(stream);
    const int64_t firstOffsetPosition = stream.GetPosition();
    // Holds the place of the first directory's offset, which is known only after the strips are
    // written and is filled in below.
    header.WriteOffset(stream, 0);
    WriteStrips(stream, header.Base, bindAfter);

    const int64_t firstDirectory = stream.GetPosition();
    stream.SetPosition(firstOffsetPosition);
    header.WriteOffset(stream, firstDirectory - header.Base);
    // Back behind the strips, or the directories would overwrite them.
    stream.SetPosition(firstDirectory);
    for (int i = 0; i < GetPagesCount(); ++i)
        GetPages(i)->Tags.SaveToStream(stream, header, false, i + 1 == GetPagesCount());
}

void TkuvTIFF::WriteStrips(TStream& stream, int64_t base, bool bindAfter)
{
    double allPixels = 0, done = 0;
    for (int i = 0; i < GetPagesCount(); ++i)
        allPixels += PixelCount(*GetPages(i));
    Progress(psStarting, 0, "Writing");
    for (int i = 0; i < GetPagesCount(); ++i) {
        // exchange gives the old sum and stores the new one. Pages of 100 and 300 pixels thus
        // report progress from 0 to 0.25 and from 0.25 to 1.
        const double start = std::exchange(done, done + PixelCount(*GetPages(i)));
        GetPages(i)->WriteInternal(stream, base, bindAfter,
                                   TkuvGraphicProgress(*this, start / allPixels, done / allPixels));
    }
    Progress(psEnding, 100, "Writing");
}
