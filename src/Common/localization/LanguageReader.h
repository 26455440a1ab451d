#pragma once

#include <QString>
#include <optional>

/// A line "key=value\0hint # comment" of a language file.
struct CLanguageEntry {
    QString Key;
    QString Value;
    QString Hint;
    QString RawValue; ///< value and hint as they are written, escapes included
};

/// Reads a language text line by line.
class CLanguageReader {
public:
    explicit CLanguageReader(const QString& text, qsizetype position = 0) : FText(text), FPosition(position) {}

    qsizetype Position() const { return FPosition; }
    /// Counted from 1 in the whole text.
    int LineNumber() const;
    bool AtEnd() const { return FPosition >= FText.size(); }
    bool At(QChar first) const { return !AtEnd() && FText[FPosition] == first; }
    bool AtSectionEnd() const { return AtEnd() || At(u'['); }
    /// Whether any entry can follow.
    bool HasEntryAhead() const { return FText.indexOf(u'=', FPosition) >= 0; }

    QStringView TakeLine();
    /// Both take one line, and give nothing when it is not of that kind.
    std::optional<QString> TakeSectionName();
    std::optional<CLanguageEntry> TakeEntry();

private:
    QString FText;
    qsizetype FPosition;
};
