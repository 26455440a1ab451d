#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

/// Changes entries of the first directory of a little-endian TIFF or BigTIFF file in place, to make the damaged
/// files that independent writers never produce.
class CTiffEditor {
public:
    explicit CTiffEditor(QByteArray bytes);
    QByteArray Bytes;

    /// The value of a one-value entry, or of the first value when they fit into the entry.
    void SetValue(uint16_t tag, uint64_t value);
    void SetCount(uint16_t tag, uint64_t count);
    /// Gives the entry a private tag number that readers pass over.
    void Remove(uint16_t tag);
    void SetNextDirectory(uint64_t offset);
    uint64_t DirectoryOffset() const { return FDirectory; }

private:
    qsizetype EntryOf(uint16_t tag) const;
    void Put(qsizetype at, uint64_t value, int size);
    uint64_t Get(qsizetype at, int size) const;
    bool FBig;
    uint64_t FDirectory;
    uint64_t FEntries;
};

struct CTiffEntry {
    uint16_t Tag;
    std::vector<uint32_t> Values;
};

/// Where `MakeTiff` puts the data.
constexpr uint32_t TiffDataOffset = 8;

/// A little-endian TIFF file of one directory, for files that no tool would write: the data, then the directory.
/// Tags that TIFF keeps as Short are written so; the others as Long.
QByteArray MakeTiff(const QByteArray& data, std::vector<CTiffEntry> entries);
