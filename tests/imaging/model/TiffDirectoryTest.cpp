// Directory entries as they are read from and written to a file.

#include "imaging/core/kuvErrors.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "imaging/formats/tiff/kuvTIFFTags.h"
#include "imaging/model/RawGraphic.h"

namespace {

QByteArray BigEndian(uint64_t value, int size)
{
    QByteArray bytes;
    for (int i = size - 1; i >= 0; --i)
        bytes.append(char(value >> 8 * i));
    return bytes;
}

QByteArray Entry(int tag, int type, uint32_t count, const QByteArray& field)
{
    return BigEndian(tag, 2) + BigEndian(type, 2) + BigEndian(count, 4) + field.leftJustified(4, '\0');
}

/// A big-endian classic file: header, one directory of these entries, then `data`, whose offset is returned by
/// `DataOffset`.
QByteArray MotorolaFile(const QByteArrayList& entries, const QByteArray& data)
{
    return "MM" + BigEndian(42, 2) + BigEndian(8, 4) + BigEndian(entries.size(), 2) + entries.join() + BigEndian(0, 4) +
           data;
}

uint32_t DataOffset(int entries)
{
    return 8 + 2 + 12 * entries + 4;
}

struct CLoaded {
    TkuvTIFFHeader Header;
    TkuvTIFFTags Tags;
};

/// The first directory, checked.
std::unique_ptr<CLoaded> Load(const QByteArray& file)
{
    auto loaded = std::make_unique<CLoaded>();
    TMemoryStream stream(file);
    loaded->Header.LoadFromStream(stream);
    stream.SetPosition(loaded->Header.ReadNumber(stream, 4));
    CTiffReadLimit limit(0, file.size());
    loaded->Tags.LoadFromStream(stream, loaded->Header, limit);
    loaded->Tags.ValidateTags(false);
    return loaded;
}

/// The directory written at offset 8 after the header.
QByteArray Saved(TkuvTIFFTags& tags, TkuvTIFFHeader header)
{
    TMemoryStream stream;
    header.SaveToStream(stream);
    header.WriteNumber(stream, 8, 4);
    tags.SaveToStream(stream, header, true, true);
    return stream.Bytes();
}

} // namespace

TEST(TiffDirectory, ReadsValuesInTheirFilesOrderAndForm)
{
    const uint32_t data = DataOffset(4);
    const QByteArray file = MotorolaFile({Entry(ttImageWidth, tdtShort, 1, BigEndian(1, 2)),
                                          Entry(ttBitsPerSample, tdtShort, 3, BigEndian(data, 4)),
                                          Entry(282, tdtLong, 2, BigEndian(data + 6, 4)),
                                          // A type without an element size.
                                          Entry(40000, 11, 1, BigEndian(0, 4))},
                                         BigEndian(0x0008'0008'0008, 6) + BigEndian(300, 4) + BigEndian(1, 4));
    const auto loaded = Load(file);
    TkuvTIFFTags& tags = loaded->Tags;
    EXPECT_EQ(tags.GetNumber(ttImageWidth, 0), 1u);
    EXPECT_EQ(tags.FindByTagId(ttBitsPerSample)->CopyArrayToInts(), std::vector<uint32_t>({8, 8, 8}));
    const TkuvTIFFTag& resolution = *tags.FindByTagId(EkuvTIFFTagId(282));
    EXPECT_EQ(std::tuple(resolution.GetType(), resolution.GetCount(), resolution.GetAsDouble()),
              std::tuple(tdtRational, 1u, 300.0));
    EXPECT_EQ(std::tuple(tags.TagPosInStream(ttImageWidth), tags.TagPosInStream(EkuvTIFFTagId(282)),
                         tags.TagPosInStream(ttCompression)),
              std::tuple(10, 34, -1));
    const TkuvTIFFTag* unsized = tags.FindByTagId(EkuvTIFFTagId(40000));
    EXPECT_TRUE(!unsized || unsized->TotalSize() == 0);

    // The image format keeps only the entries that it knows.
    EXPECT_EQ(std::tuple(tags.CountWillBeSaved(false), tags.CountWillBeSaved(true)), std::tuple(3, 3));
    tags.AddTag(EkuvTIFFTagId(40001), {tdtShort, 1});
    EXPECT_EQ(std::tuple(tags.CountWillBeSaved(false), tags.CountWillBeSaved(true)), std::tuple(3, 4));
    tags.RemoveTag(EkuvTIFFTagId(40001));

    // Written back in the file's order: the short value first in its field, then two zero bytes.
    const QByteArray saved = Saved(tags, loaded->Header);
    ASSERT_EQ(saved.left(4), QByteArray("MM\0\x2A", 4));
    EXPECT_EQ(saved.mid(10, 12), Entry(ttImageWidth, tdtShort, 1, BigEndian(1, 2)));
    EXPECT_EQ(saved.mid(8, 2), BigEndian(3, 2)) << "the unsized entry is left out";
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(saved.mid(10 + 12 * i, 2), BigEndian(40000, 2));

    QByteArray unequal = file;
    unequal.replace(data, 6, BigEndian(0x0008'0008'0010, 6));
    EXPECT_EQ(MessageRaisedBy([&] { Load(unequal); }), "kuvTIFF: Invalid tag value BitsPerSample");
}

TEST(TiffDirectory, HoldsAtMost2048Entries)
{
    for (const int count : {2048, 2049}) {
        QByteArrayList entries;
        for (int i = 0; i < count; ++i)
            entries << Entry(40000 + i, tdtShort, 1, BigEndian(i, 2));
        const QString message = MessageRaisedBy([&] { Load(MotorolaFile(entries, {})); });
        EXPECT_EQ(message, count == 2048 ? "<nothing raised>" : "kuvTIFF: Tag count too big");
    }
}

TEST(TiffDirectory, WritesEntriesInOrderAndShortTextsInPlace)
{
    TkuvTIFFTags tags;
    tags.AddTag(ttCompression, {tdtShort, 1}).SetAsInteger(1);
    tags.AddTag(ttImageWidth, {tdtShort, 1}).SetAsInteger(5);
    tags.AddTag(EkuvTIFFTagId(257), {tdtShort, 1}).SetAsInteger(6);
    tags.AddTag(EkuvTIFFTagId(270), {tdtAscii, 1}).SetAsString("abc");
    tags.AddTag(EkuvTIFFTagId(269), {tdtAscii, 1}).SetAsString("abcd");
    TkuvTIFFTag& resolution = tags.AddTag(EkuvTIFFTagId(282), {tdtRational, 1});
    resolution.SetAsIntArray(0, 72);
    resolution.SetAsIntArray(1, 1);
    EXPECT_EQ(tags.FindByTagId(EkuvTIFFTagId(270))->GetCount(), 4u);

    const QByteArray saved = Saved(tags, {});
    const auto entry = [&](int index) { return saved.mid(10 + 12 * index, 12); };
    const auto number = [](const QByteArray& bytes) {
        uint64_t value = 0;
        for (int i = bytes.size() - 1; i >= 0; --i)
            value = value << 8 | uint8_t(bytes[i]);
        return value;
    };
    QList<uint64_t> ids;
    for (int i = 0; i < 6; ++i)
        ids << number(entry(i).left(2));
    EXPECT_EQ(ids, QList<uint64_t>({256, 257, 259, 269, 270, 282}));
    EXPECT_EQ(entry(4).mid(4), QByteArray("\x04\0\0\0abc\0", 8));

    // The five bytes of the longer text come first in the data area, so the rational after them starts at an odd
    // offset.
    const uint64_t text = number(entry(3).mid(8)), rational = number(entry(5).mid(8));
    EXPECT_EQ(number(entry(3).mid(4, 4)), 5u);
    EXPECT_EQ(saved.mid(text, 5), QByteArray("abcd", 5));
    EXPECT_EQ(rational, text + 5);
    EXPECT_EQ(rational % 2, 1u);
}

TEST(TiffDirectory, ATagTravelsAsFormDataInHostOrder)
{
    TkuvTIFFTags tags;
    TkuvTIFFTag& text = tags.AddTag(EkuvTIFFTagId(270), {tdtAscii, 1});
    text.SetAsString("ab");
    TMemoryStream stream;
    text.WriteData(stream);
    EXPECT_EQ(stream.Bytes(), QByteArray::fromHex("0e01 0200 03000000 616200"));

    TkuvTIFFTags other;
    const auto read = [&](const QByteArray& bytes) {
        return MessageRaisedBy([&] {
            TMemoryStream data(bytes);
            other.Add().ReadData(data, other);
        });
    };
    EXPECT_EQ(read(stream.Bytes()), "<nothing raised>");
    EXPECT_EQ(other.FindByTagId(EkuvTIFFTagId(270))->GetAsString(), "ab");
    EXPECT_EQ(read(stream.Bytes()), "kuvTIFF: Duplicate Tag ImageDescription");
    EXPECT_TRUE(other.RemoveTag(ttNone));
    EXPECT_EQ(read(QByteArray::fromHex("0000 0200 01000000 00")), "kuvTIFF: Bad tag Id <tag:0>");
}

TEST(TiffDirectory, ValuesAreReadAndWrittenInTheirOwnForms)
{
    TkuvTIFFTagValue real(tdtDouble, 3);
    real.SetAsDouble(2.5);
    EXPECT_EQ(std::pair(real.GetCount(), real.GetAsDouble()), std::pair(1u, 2.5));
    TkuvTIFFTagValue bytes(tdtUndefined, 0);
    bytes.SetAsBytes(QByteArray("a\0b", 3));
    EXPECT_EQ(std::pair(bytes.GetCount(), bytes.GetAsBytes()), std::pair(3u, QByteArray("a\0b", 3)));
    TkuvTIFFTagValue text(tdtAscii, 0);
    text.SetAsString("ab");
    EXPECT_EQ(text.GetAsString(), "ab");
    EXPECT_THROW(text.GetAsBytes(), EConvertError);
    EXPECT_THROW(bytes.GetAsString(), EConvertError);

    TkuvTIFFTags tags;
    tags.AddTag(ttSamplesPerPixel, {tdtShort, 1}).SetAsInteger(2);
    TkuvTIFFTag& bits = tags.AddTag(ttBitsPerSample, {tdtShort, 2});
    bits.SetAsIntArray(0, 12);
    bits.SetAsIntArray(1, 12);
    TkuvTIFFTag& maximum = tags.AddTag(ttMaxSampleValue, {tdtShort, 2});
    maximum.SetAsIntArray(0, 1000);
    maximum.SetAsIntArray(1, 2000);
    const std::vector<CSampleLevels> expected = {{0, 1000, 1}, {0, 2000, 1}};
    EXPECT_EQ(tags.GetMinMaxLevelsInfo().GetSamples(), expected);
    tags.AddTag(ttMinSampleValue, {tdtShort, 1}).SetAsInteger(5);
    EXPECT_THROW(tags.GetMinMaxLevelsInfo(), EkuvTIFFInvalidTag);
}

TEST(TiffDirectory, EveryPageIsDescribedAgainFromItsPicture)
{
    TRawGraphic raw(NoiseDib(40, 20, 24));
    TkuvTIFF tiff;
    tiff.Assign(&raw);
    tiff.CreatePyramid({.Levels = 1});
    ASSERT_EQ(tiff.GetPagesCount(), 2);
    for (const int page : {0, 1})
        ASSERT_TRUE(tiff.GetPages(page)->Tags.RemoveTag(ttImageWidth));
    tiff.UpdateTags();
    EXPECT_EQ(
        std::pair(tiff.GetPages(0)->Tags.GetNumber(ttImageWidth, 0), tiff.GetPages(1)->Tags.GetNumber(ttImageWidth, 0)),
        std::pair(40u, 20u));
}
