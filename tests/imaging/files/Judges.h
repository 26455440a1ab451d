#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

/// A decoded picture as 8-bit red, green, blue and alpha, rows from the top.
struct CRgbaPicture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Samples;
    QString Error; ///< why there is no picture
};

/// Independent readers of the formats, for judging ours: the reference libraries themselves.
CRgbaPicture JudgeTiff(const QString& fileName);
CRgbaPicture JudgePng(const QString& fileName);
CRgbaPicture JudgeJpeg(const QString& fileName);
CRgbaPicture ReadPam(const QString& fileName);

/// Decodes a file with the program's own `image-dump`; a refusal leaves its message in `Error`.
CRgbaPicture DumpWithOurs(const QString& fileName);

/// Empty when both are the same picture; otherwise where and how they differ.
QString DifferenceOf(const CRgbaPicture& ours, const CRgbaPicture& theirs, int tolerance = 0);
