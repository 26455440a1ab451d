#include "app/queries/MorvekFramCustomQueries.h"

#include "Common/localization/Localization.h"
#include "Common/text/ParseUtils.h"
#include "Controls/grid/DBGridExt.h"
#include "Frames/params/FramDataSetParams.h"
#include "app/data/DataModule.h"
#include "app/queries/ExtractHeading.h"
#include "export/SaveGridBasic.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"

namespace {

constexpr int MaxDecimals = 12;

/// What "FIELD:DECIMALS,FIELD:DECIMALS" gives the field.
std::optional<int> DecimalsOf(const QString& field, QString numerics)
{
    for (const QString& entry : numerics.remove(u' ').split(u',')) {
        if (!entry.startsWith(field + ":", Qt::CaseInsensitive))
            continue;
        int decimals = 0;
        for (qsizetype i = field.size() + 1; i < entry.size() && IsDigitChar(entry[i]); ++i)
            decimals = std::min(10 * decimals + entry[i].digitValue(), MaxDecimals);
        return decimals;
    }
    return std::nullopt;
}

} // namespace

QString TFrameCustomQueries::BuildSql()
{
    FrameDSParams->CommitEditors(true);
    return FrameDSParams->ApplyQueryParam(GetQueryText());
}

bool TFrameCustomQueries::ParamsValid()
{
    if (!CurrentQuery())
        throw Exception(Localize("Не вибрано запит"));
    CloseResult();
    SaveParamValues();
    return !BuildSql().isEmpty();
}

void TFrameCustomQueries::FillQuery(TDBQuery*)
{
    const std::unique_ptr<TDBQuery> query = DBDM->CreateQuery(BuildSql());
    for (int i = 0; i < query->GetParamCount(); ++i)
        query->GetParam(i)->SetAsString(FrameDSParams->GetParamValueText(query->GetParam(i)->GetName()));
    SetQuery(query.get());
}

void TFrameCustomQueries::AfterOpenQuery(TDataSet* dataSet)
{
    TFrameCustomQry::AfterOpenQuery(dataSet);
    for (int i = 0; i < dataSet->GetFieldCount(); ++i) {
        TField* field = dataSet->GetField(i);
        if (field->IsNumeric())
            field->SetDisplayFormat({});
        else if (field->GetDataType() == ftBlob)
            field->SetBlobType(ftMemo);
    }
}

void TFrameCustomQueries::AfterExecute(TDBGridExt* grid)
{
    const CQuerySettings* query = CurrentQuery();
    if (!query)
        return;
    grid->SetIniStrings(query->ColumnsText);
    ApplyNumericFormats(query->GetOption("grid_numerics"));
    grid->SetIniStrings(FGridLayoutText);

    TStringList lastFirst;
    FrameDSParams->GetQryParValuesText(lastFirst, true);
    FParamTexts = QStringList(lastFirst.Lines().rbegin(), lastFirst.Lines().rend());
}

void TFrameCustomQueries::ApplyNumericFormats(const QString& numerics)
{
    for (int i = 0; i < DBGrid->GetColumns()->GetCount(); ++i) {
        TColumnEx* column = DBGrid->GetColumn(i);
        if (const std::optional<int> decimals = DecimalsOf(column->GetFieldName(), numerics))
            column->SetDataDisplayFormat(",0." + QString(*decimals, u'0'));
    }
}

std::optional<QString> TFrameCustomQueries::ColumnCaption(const QString& field) const
{
    const TColumn* column = field.isEmpty() ? nullptr : DBGrid->ColumnByFieldName(field);
    if (!column || !column->GetField())
        return std::nullopt;
    const QString caption = column->GetTitle()->GetCaption();
    return caption.isEmpty() ? field : caption;
}

bool TFrameCustomQueries::GetChartSettings(QString& name, QString& caption, QString& xField, QString& xCaption,
                                           QString& yFields, QString& yCaptions, TDataSet*& dataSet,
                                           TStringList* paramTexts) const
{
    const CQuerySettings* query = CurrentQuery();
    if (!query || !GetDataSet() || !GetDataSet()->GetActive())
        return false;
    QStringList fields, captions;
    for (const QString& listed : query->GetOption("chartY").split(u',')) {
        if (const std::optional<QString> title = ColumnCaption(Trim(listed))) {
            fields += Trim(listed);
            captions += *title;
        }
    }
    xField = Trim(query->GetOption("chartX"));
    const std::optional<QString> xTitle = ColumnCaption(xField);
    if (!xTitle || fields.isEmpty())
        return false;

    name = query->Name;
    caption = query->Caption;
    xCaption = *xTitle;
    yFields = fields.join(u'|');
    yCaptions = captions.join(u'|');
    dataSet = GetDataSet();
    if (paramTexts)
        paramTexts->AddStrings(FParamTexts);
    return true;
}

void TFrameCustomQueries::WriteExportTitle(TSaveGridBasic* exporter) const
{
    if (!CurrentQuery())
        return;
    {
        const CScopedValue bold(exporter->TextStyle, exporter->TextStyle + fsBold);
        exporter->WriteTitleLine(CurrentQuery()->Caption);
    }
    exporter->WriteTitleLine(ExtractHeading(SourceName));
    for (const QString& line : FParamTexts)
        exporter->WriteTitleLine(line);
    exporter->WriteTitleLine({});
}
