#pragma once

#include <QStringList>
#include <cstdint>
#include <vector>

/// Lines, each with a number ("object") beside it; a line "name=value" can be reached by its name. Searching ignores
/// letter case. A value class; a bad index raises `EStringListError`. Where only lines are needed, use `QStringList`.
class TStringList {
public:
    TStringList() = default;
    TStringList(QStringList lines);
    TStringList(std::initializer_list<QString> lines) : TStringList(QStringList(lines)) {}
    static TStringList FromText(const QString& text);

    int GetCount() const { return static_cast<int>(FLines.size()); }
    bool IsEmpty() const { return FLines.isEmpty(); }
    const QString& operator[](int index) const;
    void SetString(int index, const QString& line);
    intptr_t GetObject(int index) const;
    void SetObject(int index, intptr_t object);
    const QStringList& Lines() const { return FLines; }
    auto begin() const { return FLines.begin(); }
    auto end() const { return FLines.end(); }

    /// Returns the new line's index.
    int Add(const QString& line, intptr_t object = 0);
    void AddStrings(const TStringList& other);
    void Insert(int index, const QString& line, intptr_t object = 0);
    void Delete(int index);
    void Move(int from, int to);
    void Clear();
    /// By `AnsiCompareText`.
    void Sort();

    /// Both give -1 when there is none.
    int IndexOf(QStringView line) const;
    int IndexOfName(QStringView name) const;

    /// The parts before and after the first "="; both are empty for a line without one.
    QString GetName(int index) const;
    QString GetValueFromIndex(int index) const;
    /// Of the first line with that name; empty when there is none.
    QString GetValue(QStringView name) const;
    /// An empty value deletes the line.
    void SetValue(const QString& name, const QString& value);

    /// Every line is followed by CR LF; any line break is read.
    QString GetText() const;
    void SetText(const QString& text);

    bool operator==(const TStringList& other) const { return FLines == other.FLines; }

private:
    QStringList FLines;
    std::vector<intptr_t> FObjects;
};
