#pragma once

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Variant.h"

#include <QByteArray>

class TStream;

/// A named parameter of a query. Running a query with a parameter that was never set raises.
class TParam {
public:
    explicit TParam(QString name) : FName(std::move(name)) {}

    const QString& GetName() const { return FName; }

    /// SQL NULL.
    void Clear();
    /// An empty text stays an empty text.
    void SetAsString(const QString& value);
    void SetAsInteger(int value) { SetAsLargeInt(value); }
    void SetAsLargeInt(std::int64_t value);
    void SetAsFloat(double value);
    void SetAsBoolean(bool value) { SetAsLargeInt(value ? 1 : 0); }
    /// The day alone.
    void SetAsDate(TDateTime value);
    /// To the second.
    void SetAsDateTime(TDateTime value);
    void SetAsBytes(const QByteArray& value);
    /// A large object: the whole stream, from its start, is sent in pieces when the query runs, and so must live
    /// until then.
    void SetAsStream(TStream& stream);
    /// By the value's type; null and unassigned are SQL NULL.
    void SetValue(const Variant& value);

private:
    friend class TDBQuery;

    enum class TForm { Unset, Literal, Text, Bytes, Stream };

    void Set(TForm form, QByteArray data);

    QString FName;
    TForm FForm = TForm::Unset;
    QByteArray FData;
    TStream* FStream = nullptr;
};
