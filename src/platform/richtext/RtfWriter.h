#pragma once

#include "platform/richtext/RichText.h"

#include <QMarginsF>
#include <functional>

/// Writes `TRichText` as RTF, in ASCII only.
class CRtfWriter {
public:
    /// Begins a new page, and the pages that follow it, on this paper.
    void StartSection(QSizeF paper, QMarginsF margins);
    void BreakPage() { FPageBreakDue = true; }
    void Write(const TRichText& text);
    /// The whole document.
    QByteArray Finish() const;

    struct CEncodedPicture {
        const char* Kind; ///< the control word, such as "pngblip"
        QByteArray Bytes;
    };
    /// Without it pictures go as PNG.
    std::function<CEncodedPicture(const QImage&)> OnEncodePicture;

private:
    void WriteParagraph(const CParagraph& paragraph, bool inTable, const char* end);
    void WriteRow(const TTableRow& row);
    void WriteStyle(const CTextStyle& style);
    void WritePicture(const CTextRun& run);
    void WriteWord(const char* word, qsizetype number);
    void WriteLength(const char* word, double length);
    qsizetype ColorNumber(TColor color);
    void CloseTable();

    QByteArray FBody;
    QStringList FFonts;
    QList<TColor> FColors;
    bool FPageBreakDue = false;
    bool FEndsInTable = false;
};
