/*
 * Patches the bytes of a little-endian TIFF or BigTIFF file without changing its length, and
 * builds small classic TIFF files from nothing. The constructor reads the format, the directory's
 * offset and its entry count once; the setters work from these kept numbers, so a header changed
 * later through `Bytes` is not noticed. `MakeTiff` stands apart from the class and lays out
 * header, data, arrays and directory in that order.
 */
#include "imaging/files/TiffEditor.h"

#include <algorithm>
#include <stdexcept>

// `Bytes` is declared before `FBig`, so the bytes are already in place when `Get` reads the
// version here; swapping the members would break this. BigTIFF has version 43.
CTiffEditor::CTiffEditor(QByteArray bytes) : Bytes(std::move(bytes)), FBig(Get(2, 2) == 43)
{
    if (!Bytes.startsWith("II"))
        throw std::invalid_argument("only little-endian files");
    FDirectory = FBig ? Get(8, 8) : Get(4, 4);
    FEntries = FBig ? Get(qsizetype(FDirectory), 8) : Get(qsizetype(FDirectory), 2);
}

uint64_t CTiffEditor::Get(qsizetype at, int size) const
{
    uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | uint8_t(Bytes.at(at + i));
    return value;
}

void CTiffEditor::Put(qsizetype at, uint64_t value, int size)
{
    for (int i = 0; i < size; ++i, value >>= 8)
        Bytes[at + i] = char(value & 0xFF);
}

qsizetype CTiffEditor::EntryOf(uint16_t tag) const
{
    // An entry is tag, type, count and value: 2 + 2 + 4 + 4 = 12 bytes, or 2 + 2 + 8 + 8 = 20 in
    // BigTIFF.
    const qsizetype first = qsizetype(FDirectory) + (FBig ? 8 : 2), size = FBig ? 20 : 12;
    for (uint64_t i = 0; i < FEntries; ++i)
        if (Get(first + qsizetype(i) * size, 2) == tag)
            return first + qsizetype(i) * size;
    throw std::invalid_argument("no such tag");
}

void CTiffEditor::SetValue(uint16_t tag, uint64_t value)
{
    const qsizetype entry = EntryOf(tag);
    const uint64_t type = Get(entry + 2, 2);
    // The type found in the file sets the width: Short (3) takes two bytes, Long8 (16) eight,
    // others four. Writing 65537 into a Short leaves 1.
    const int size = type == 3 ? 2 : type == 16 ? 8 : 4;
    Put(entry + (FBig ? 12 : 8), value, size);
}

void CTiffEditor::SetCount(uint16_t tag, uint64_t count)
{
    Put(EntryOf(tag) + 4, count, FBig ? 8 : 4);
}

void CTiffEditor::Remove(uint16_t tag)
{
    // Tag 258 becomes 65258. The entry keeps its place and the count stays, but `EntryOf(258)`
    // throws from now on.
    Put(EntryOf(tag), 65000 + tag % 500, 2);
}

void CTiffEditor::SetNextDirectory(uint64_t offset)
{
    const qsizetype at = qsizetype(FDirectory) + (FBig ? 8 + qsizetype(FEntries) * 20 : 2 + qsizetype(FEntries) * 12);
    Put(at, offset, FBig ? 8 : 4);
}

QByteArray MakeTiff(const QByteArray& data, std::vector<CTiffEntry> entries)
{
    const auto append = [](QByteArray& bytes, uint32_t value, int size) {
        for (int i = 0; i < size; ++i, value >>= 8)
            bytes += char(value & 0xFF);
    };
    const auto isShort = [](uint16_t tag) {
        return tag == 258 || tag == 259 || tag == 262 || tag == 277 || tag == 284 || tag == 317;
    };
    std::sort(entries.begin(), entries.end(), [](const CTiffEntry& a, const CTiffEntry& b) { return a.Tag < b.Tag; });
    QByteArray file = QByteArray("II*\0", 4);
    // Only fills the four bytes up to the data; the directory's offset replaces it at the end.
    append(file, TiffDataOffset, 4);
    file += data;
    QByteArray directory;
    append(directory, uint32_t(entries.size()), 2);
    std::vector<std::pair<qsizetype, const CTiffEntry*>> arrays;
    for (const CTiffEntry& entry : entries) {
        const int size = isShort(entry.Tag) ? 2 : 4;
        append(directory, entry.Tag, 2);
        append(directory, size == 2 ? 3 : 4, 2);
        append(directory, uint32_t(entry.Values.size()), 4);
        if (entry.Values.size() == 1) {
            append(directory, entry.Values[0], size);
            append(directory, 0, 4 - size);
        } else {
            arrays.emplace_back(directory.size(), &entry);
            append(directory, 0, 4);
        }
    }
    append(directory, 0, 4);
    for (const auto& [at, entry] : arrays) {
        const uint32_t offset = uint32_t(file.size());
        for (int i = 0; i < 4; ++i)
            directory[at + i] = char(offset >> (8 * i) & 0xFF);
        for (const uint32_t value : entry->Values)
            append(file, value, isShort(entry->Tag) ? 2 : 4);
    }
    // The directory's own offset goes into the header.
    const uint32_t directoryAt = uint32_t(file.size());
    for (int i = 0; i < 4; ++i)
        file[4 + i] = char(directoryAt >> (8 * i) & 0xFF);
    return file + directory;
}
