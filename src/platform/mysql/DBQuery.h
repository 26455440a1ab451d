#pragma once

#include "platform/dataset/DataSet.h"
#include "platform/mysql/DBConnection.h"
#include "platform/mysql/Param.h"

/// The display formats that a query's fields start with; an empty one means the plain text.
struct CDisplayFormats {
    QString Integer;
    QString Float;
    QString Date;
    QString DateTime;
};

/// One SQL statement with named parameters (":name"; a name may recur; quoted texts and comments hold none).
/// Open() fetches the whole result, which is read-only and no longer needs the link.
///
/// Columns become fields so: CHAR and VARCHAR ftWideString, TEXT ftWideMemo, binary strings ftBlob, TINYINT and
/// SMALLINT ftSmallint, INT ftInteger, BIGINT ftLargeint (an unsigned type takes the next wider one when it must),
/// BIT(1) ftBoolean, DECIMAL ftBCD, FLOAT and DOUBLE ftFloat, DATE ftDate, TIME ftTime, DATETIME and TIMESTAMP
/// ftDateTime. A zero date is null. A repeated column name gets "_1", "_2" and so on.
class TDBQuery : public TDataSet {
public:
    /// The connection must exist whenever the query runs.
    explicit TDBQuery(TDBConnection& connection, const QString& sql = {}, QObject* owner = nullptr);

    TDBConnection& GetConnection() const { return FConnection; }
    const QString& GetSQL() const { return FSQL; }
    /// Closes the query and makes its parameters; those that keep their name keep their value.
    void SetSQL(const QString& sql);
    /// Takes the text, the parameter values and the display formats of another query.
    void Assign(const TDBQuery& source);

    /// Each name once, in order of appearance; names are matched without regard to case. The pointers are valid
    /// until the text changes.
    int GetParamCount() const { return int(FParams.size()); }
    TParam* GetParam(int index) { return &FParams.at(index); }
    TParam* FindParam(const QString& name);
    /// Raises when there is no such parameter.
    TParam* ParamByName(const QString& name);

    /// Runs a statement whose rows, if any, are not wanted; returns the number of rows it matched.
    std::int64_t ExecSQL();

    CDisplayFormats DisplayFormats;

protected:
    std::unique_ptr<CRowStore> OpenStore(TFieldDefs& definitions) override;
    QString DefaultDisplayFormat(TFieldType type) const override;

private:
    /// The statement with its values in place. With `streams`, a stream parameter becomes "?" and is listed there.
    QByteArray BuildStatement(std::vector<TStream*>* streams);
    QByteArray Literal(const TParam& param);

    TDBConnection& FConnection;
    QString FSQL;
    std::vector<TParam> FParams;
};
