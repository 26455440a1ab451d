#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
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
/// What `image-dump` says for a message id or text: its entry in the program's language file, or the text itself.
QString InProgramLanguage(const QString& message);
/// The `Error` of `DumpWithOurs` for a refusal with that message.
QString RefusalOfOurs(const QString& message);

/// What our decoding of a file says: the refusal when one is given, else how it differs from the judge's picture
/// (empty when they are the same).
QString VerdictOnOurs(const QString& fileName, const char* refusal, const std::function<CRgbaPicture()>& judge);

/// Empty when both are the same picture; otherwise where and how they differ.
QString DifferenceOf(const CRgbaPicture& ours, const CRgbaPicture& theirs, int tolerance = 0);
