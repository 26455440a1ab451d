/*
 * Turns SQL with named parameters into one finished statement and hands it to the connection.
 * Setting the text builds the parameter list; running the query scans the same text again and puts
 * each parameter's value where its name stands. Opening for rows writes all values into the text,
 * while executing passes streams separately.
 */
#include "platform/mysql/DBQuery.h"

#include "platform/dataset/RowStore.h"
#include "platform/mysql/SqlParameters.h"
#include "platform/runtime/Stream.h"
#include "platform/runtime/Text.h"

namespace {

TParam* FindByName(std::vector<TParam>& params, const QString& name)
{
    const auto found = std::find_if(params.begin(), params.end(),
                                    [&](const TParam& param) { return SameText(param.GetName(), name); });
    return found == params.end() ? nullptr : &*found;
}

} // namespace

TDBQuery::TDBQuery(TDBConnection& connection, const QString& sql, QObject* owner)
    : TDataSet(owner), FConnection(connection)
{
    SetSQL(sql);
}

// The new list is built beside the old one, which must stay in FParams until the loop ends because
// values are carried over from it.
void TDBQuery::SetSQL(const QString& sql)
{
    Close();
    std::vector<TParam> params;
    for (const CParameterPlace& place : FindParameters(sql)) {
        const QString name = place.NameIn(sql);
        // A recurring name gets one parameter, so setting it once fills all its places.
        if (FindByName(params, name))
            continue;
        const TParam* earlier = FindParam(name);
        params.push_back(earlier ? *earlier : TParam(name));
    }
    FParams = std::move(params);
    FSQL = sql;
}

// A stream parameter is copied as a pointer, so both queries then read the same stream. The
// connection stays this query's own.
void TDBQuery::Assign(const TDBQuery& source)
{
    Close();
    FSQL = source.FSQL;
    FParams = source.FParams;
    DisplayFormats = source.DisplayFormats;
}

TParam* TDBQuery::FindParam(const QString& name)
{
    return FindByName(FParams, name);
}

TParam* TDBQuery::ParamByName(const QString& name)
{
    TParam* param = FindParam(name);
    if (!param)
        DatabaseError(TranslateMessage("Parameter '%1' not found").arg(name));
    return param;
}

std::int64_t TDBQuery::ExecSQL()
{
    std::vector<TStream*> streams;
    const QByteArray statement = BuildStatement(&streams);
    return streams.empty() ? FConnection.Execute(statement, FSQL)
                           : FConnection.ExecuteWithStreams(statement, streams, FSQL);
}

std::unique_ptr<CRowStore> TDBQuery::OpenStore(TFieldDefs& definitions)
{
    return FConnection.Select(BuildStatement(nullptr), FSQL, definitions);
}

QString TDBQuery::DefaultDisplayFormat(TFieldType type) const
{
    if (IsNumericFieldType(type))
        return ValueKindOf(type) == TValueKind::Integer ? DisplayFormats.Integer : DisplayFormats.Float;
    return type == ftDate ? DisplayFormats.Date : type == ftDateTime ? DisplayFormats.DateTime : QString();
}

// With x set to 5, "a=:x OR b=:x" becomes "a=5 OR b=5": `copied` marks the end of the last place
// replaced. Only the original text is scanned, so a value that contains ":x" is not replaced
// again.
QByteArray TDBQuery::BuildStatement(std::vector<TStream*>* streams)
{
    const QStringView sql(FSQL);
    QByteArray statement;
    qsizetype copied = 0;
    for (const CParameterPlace& place : FindParameters(sql)) {
        statement += sql.sliced(copied, place.Start - copied).toUtf8();
        // A value must not run into a keyword right before the colon.
        if (place.Start > 0 && sql[place.Start - 1].isLetterOrNumber())
            statement += ' ';
        copied = place.Start + place.Length;

        const TParam& param = *ParamByName(place.NameIn(FSQL));
        if (streams && param.FStream) {
            // The order of the list must match the order of the question marks; a recurring name
            // lists its stream once for each place.
            streams->push_back(param.FStream);
            statement += '?';
        } else {
            statement += Literal(param);
        }
    }
    return statement + sql.sliced(copied).toUtf8();
}

QByteArray TDBQuery::Literal(const TParam& param)
{
    switch (param.FForm) {
    case TParam::TForm::Literal:
        return param.FData;
    case TParam::TForm::Text:
        return FConnection.Quote(param.FData);
    case TParam::TForm::Bytes:
        return "_binary" + FConnection.Quote(param.FData);
    case TParam::TForm::Stream:
        // Reading moves the position, so without the rewind a second place or a second run would
        // not get the whole stream.
        param.FStream->SetPosition(0);
        return "_binary" + FConnection.Quote(param.FStream->ReadToEnd());
    case TParam::TForm::Unset:
        break;
    }
    DatabaseError(TranslateMessage("Parameter '%1' has no value").arg(param.GetName()));
}
