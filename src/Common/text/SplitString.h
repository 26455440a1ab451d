#pragma once

#include <QString>
#include <vector>

/// Fields of a text, numbered from 0 and parted by a delimiter that stands outside quotes. They come back raw, with
/// their quotes. `mergeDelims` takes a run of delimiters as one; with `escapes`, a backslash inside quotes makes a
/// quote or backslash after it ordinary.

/// 0 for an empty text.
int str_CountParts(const QString& text, QChar delim, const QString& quoteChars = {}, bool mergeDelims = false,
                   bool escapes = false);
/// The offsets around a field; false when there is none.
bool str_GetPartPositions(qsizetype& begin, qsizetype& end, const QString& text, int index, QChar delim,
                          const QString& quoteChars = {}, bool mergeDelims = false, bool escapes = false);
/// Empty when there is no such field.
QString str_GetPart(const QString& text, int index, QChar delim, const QString& quoteChars = {},
                    bool mergeDelims = false, bool escapes = false);
/// Both return the text unchanged when there is no such field.
QString str_ReplacePart(const QString& text, int index, const QString& newPart, QChar delim,
                        const QString& quoteChars = {}, bool mergeDelims = false, bool escapes = false);
QString str_DeletePart(const QString& text, int index, QChar delim, const QString& quoteChars = {},
                       bool mergeDelims = false, bool escapes = false);

/// Splits a text once and hands out its fields.
class CSplitString {
public:
    CSplitString(const QString& text, QChar delim, const QString& quoteChars = {}, bool mergeDelims = false,
                 bool escapes = false);
    /// The quote that openQuotes[k] opens is closed by closeQuotes[k].
    CSplitString(const QString& text, QChar delim, const QString& openQuotes, const QString& closeQuotes,
                 bool mergeDelims, bool escapes);

    int Count() const { return int(FFields.size()); }
    /// Raises for a field that is not there, unless it lies past the last one and `emptyIfMissing` is set.
    QString Get(int index, bool emptyIfMissing = false) const;

private:
    void Init(QChar delim, const QString& openQuotes, const QString& closeQuotes, bool mergeDelims, bool escapes);

    QString FText;
    std::vector<std::pair<qsizetype, qsizetype>> FFields;
};
