/*
 * Turns the rows of a grid's data set into cells and hands them, one WriteRow call per row, to the
 * format writer derived from the class. SaveDBGrid fills FieldOpts before BeginTable, because the
 * writers address columns by their place in it. A data row is captured into FRow before the data
 * set moves on, so WriteRow must read CellValue and CellText, not the fields. The public writing
 * steps run through Perform, which does nothing once the export has failed or finished.
 */
#include "export/SaveGridBasic.h"

#include "Controls/grid/DBGridExt.h"
#include "platform/runtime/BufferedFile.h"
#include "platform/runtime/ScopeExit.h"

namespace {

int MinimumTextWidth(const TField* field)
{
    switch (field ? field->GetDataType() : ftUnknown) {
    case ftString:
    case ftWideString:
        return field->GetSize();
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftAutoInc:
        return 10;
    case ftFloat:
    case ftCurrency:
        return 14;
    default:
        return 0;
    }
}

/// A time such as 30:00:00, -01:00:00 or 00:00:00, which as a value would be written as a day of the year 1899.
bool HoldsDuration(const TField& field)
{
    if (field.GetDataType() != ftTime || field.IsNull())
        return false;
    const double days = field.GetAsDateTime();
    // The unit is a day: 30:00:00 is 1.25 and -01:00:00 about -0.04, so both count as durations,
    // while 12:00:00 is 0.5 and stays a time of day.
    return days <= 0 || days >= 1;
}

} // namespace

bool IsWholeDay(double value)
{
    // The tolerance of about 9 milliseconds absorbs rounding just above midnight. Flooring keeps
    // the fraction positive, so -1.25 gives 0.75.
    return value - std::floor(value) < 0.0000001;
}

TSaveGridBasic::TSaveGridBasic(const QString& fileName)
    : CGridRtfSettings{.RightMargin = 1134,
                       .TopMargin = 1134,
                       .BottomMargin = 1134,
                       .FontName = "Arial",
                       .FontSize = 12,
                       .TableOptions = {}},
      Stream(fileName.isEmpty() ? nullptr : std::make_unique<CBufferedFile>(fileName))
{
}

TSaveGridBasic::~TSaveGridBasic()
{
    // Virtual calls made here reach only this class, so writers with their own WriteHeader or
    // WriteEnd must have finished in their own destructors.
    FinishQuietly();
}

void TSaveGridBasic::LoadRtfSettings(TCustomOptions* options, const QString& operatorText)
{
    // Replaces all settings at once, so the constructor's values do not survive, even when options
    // is null.
    static_cast<CGridRtfSettings&>(*this) = options ? Read(*options) : CGridRtfSettings();
    if (FooterText.isEmpty())
        FooterText = g_GridExportFooter;
    DocOperator = operatorText;
    DocVersion = 0;
}

void TSaveGridBasic::WriteTitleLine(const QString& text)
{
    Perform([&] {
        EnsureHeader();
        WriteTitle(text);
    });
}

int TSaveGridBasic::SaveDBGrid(TDBGridExt* grid, TDBGridColumns* columns, const QString& groupFieldName)
{
    TextCut = false;
    Perform([&] {
        const CScopedValue source(FColumns, columns);
        for (int index = 0; index < columns->GetCount(); ++index) {
            const TColumn* column = columns->GetColumn(index);
            TField* field = column->GetField();
            // Skipped columns make a place in FieldOpts differ from ColIndex: with grid column 1
            // hidden, FieldOpts[1] has ColIndex 2. Positive widths also keep TotalWidth above zero
            // for writers that divide by it.
            if (column->GetVisible() && column->GetWidth() > 0)
                FieldOpts.push_back(
                    {.ColIndex = index, .FieldType = field ? field->GetDataType() : ftUnknown, .Field = field});
        }
        BeginTable();
        EnsureHeader();
        SaveDBGridRows(grid, groupFieldName);
    });
    return TextCut ? SaveGridTextCut : SaveGridComplete;
}

void TSaveGridBasic::Finish()
{
    Perform([this] {
        EnsureHeader();
        WriteEnd();
    });
    FEnded = true;
}

void TSaveGridBasic::WriteEnd()
{
    Stream->Commit();
}

void TSaveGridBasic::FinishQuietly() noexcept
{
    // An exception raised since construction means the export was abandoned. Comparing counts, not
    // testing for zero, lets an exporter created during unwinding still finish: it starts at 1 and
    // ends at 1.
    if (std::uncaught_exceptions() > FExceptionsAtStart)
        return;
    try {
        Finish();
    } catch (const std::exception&) {
        // Whoever wants to hear of a failure calls Finish.
    }
}

void TSaveGridBasic::Perform(const std::function<void()>& step)
{
    if (FEnded || !IsOpen())
        return;
    // Acts when step throws, and the exception still reaches the caller. A stop asked for by
    // OnProgress is a normal return, so Finish can still commit the rows written so far.
    CScopeExit endOnFailure([this] { FEnded = true; });
    step();
    endOnFailure.Dismiss();
}

void TSaveGridBasic::EnsureHeader()
{
    if (!std::exchange(FHeaderWritten, true))
        WriteHeader();
}

void TSaveGridBasic::SaveDBGridRows(TDBGridExt* grid, const QString& groupFieldName)
{
    TDataSet* dataSet = grid->GetActiveDataSet();
    if (!dataSet)
        return;
    dataSet->CheckBrowseMode();
    const int rowCount = dataSet->GetRowCount();
    const TField* groupField = groupFieldName.isEmpty() ? nullptr : dataSet->FieldByName(groupFieldName);
    FRow.resize(FieldOpts.size());
    // FRow holds empty cells during the caption row, which is written from ColumnCaption. Without
    // data rows the captions are not emitted either.
    if (rowCount == 0 || !EmitRow(0, sgrHeader | sgrFirst))
        return;

    CRowScope scope(*dataSet, 0);
    bool groupEnds = false;
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < FieldCount(); ++column) {
            if (!TakeCell(column))
                FRow[column] = CaptureValue(FieldOpts[column].Field);
        }
        const bool last = row == rowCount - 1;
        const QString group = groupField ? groupField->GetAsString() : QString();
        // The next row must be current to see whether the group ends here. On the last row the
        // position stays, so the text equals itself and sgrLast alone marks the end.
        scope.MoveTo(last ? row : row + 1);
        // An end found for one row is the start of the next: for groups A, A, B, row 1 gets
        // sgrGroupEnd and row 2 sgrGroupStart.
        const bool groupStarts = std::exchange(groupEnds, groupField && groupField->GetAsString() != group);
        if (!EmitRow(row + 1, (groupStarts ? sgrGroupStart : 0) | (groupEnds ? sgrGroupEnd : 0) | (last ? sgrLast : 0)))
            return;
    }
}

bool TSaveGridBasic::EmitRow(int index, uint8_t flags)
{
    RowIndex = index;
    if (OnProgress && OnProgress(index, flags & sgrHeader))
        return false;
    WriteRow(flags);
    return true;
}

TSaveGridBasic::CCell TSaveGridBasic::CaptureValue(const TField* field) const
{
    if (!field)
        return {};
    if (!RawValues && HoldsDuration(*field))
        return CCell(field->GetDisplayText());
    const bool shownAsItIs = !field->OnGetText && field->GetDisplayFormat().isEmpty() && !field->IsMemo() &&
                             field->GetValueKind() != TValueKind::Bytes;
    if (RawValues || shownAsItIs || (field->IsMemo() && !TableOptions.Contains(sgoHideOriginalMemoData)))
        return CCell(field->GetValue());
    if (field->OnGetText || field->GetValueKind() == TValueKind::Bytes) {
        QString shown = field->GetDisplayText();
        // If the display text changes nothing, the typed value is kept, so a number can still be
        // written as a number.
        return CCell(shown == field->GetAsString() ? field->GetValue() : Variant(std::move(shown)));
    }
    // Read once: the value, its text and its display text may all be needed.
    Variant value = field->GetValue();
    QString shown = field->DisplayTextOf(value);
    if (TextsOnly && field->GetDataType() != ftTime)
        return CCell({}, std::move(shown));
    // A number 5 displayed as 5,00 differs from its own text and becomes a text. If both agree,
    // the value keeps its type.
    if (shown != field->TextOf(value))
        return CCell(std::move(shown));
    // A time's own text is a span of hours, which the value's would not be.
    return CCell(std::move(value), field->GetDataType() == ftTime ? std::nullopt : std::optional(std::move(shown)));
}

void TSaveGridBasic::ComputePixelWidths()
{
    TotalWidth = 0;
    for (SFieldOpt& column : FieldOpts) {
        column.PixelWidth = FColumns->GetColumn(column.ColIndex)->GetWidth();
        TotalWidth += column.PixelWidth;
    }
}

void TSaveGridBasic::ComputeTextWidths(bool withCaptions)
{
    RowNumWidth = int(RowNumCaption.size()) + 5;
    for (SFieldOpt& column : FieldOpts) {
        const int captionWidth = withCaptions ? int(ColumnCaption(column.ColIndex).size()) : 0;
        // A string field of size 30 with a caption of 8 characters gets 30; an integer with a
        // caption of 12 gets 12.
        column.TextWidth = std::max(captionWidth, MinimumTextWidth(column.Field));
    }
}

QString TSaveGridBasic::ColumnCaption(int gridColumn) const
{
    return FColumns->GetColumn(gridColumn)->GetTitle()->GetCaption();
}

QString TSaveGridBasic::CaptionOrText(int column, uint8_t flags) const
{
    return flags & sgrHeader ? ColumnCaption(FieldOpts[column].ColIndex) : CellText(column);
}

QString TSaveGridBasic::RowNumberText(uint8_t flags) const
{
    return flags & sgrHeader ? RowNumCaption : QString::number(RowIndex);
}

void TSaveGridBasic::WriteBytes(QByteArrayView bytes)
{
    Stream->Write(bytes);
}
