/*
 * Turns a panel's editors into one text and back, and passes their options through a single
 * section of `g_MemOptions`. CommitPanel rewrites that section and ReadPanelValues reads it again
 * on each call, so what one panel commits is offered by the next one that is read. GetPanelValues
 * leaves the section alone.
 */
#include "app/documents/card/PanelValues.h"

#include "Common/options/Options.h"
#include "Frames/params/FramDataSetParams.h"
#include "platform/runtime/StringList.h"

namespace {

constexpr const char* EditorOptionsSection = "GlobalEditorOptions";

TStringList ReadEditorOptions()
{
    TStringList options;
    g_MemOptions->ReadSectionValues(EditorOptionsSection, {}, options);
    return options;
}

void WriteEditorOptions(const TStringList& options)
{
    g_MemOptions->WriteSectionValues(EditorOptionsSection, {}, options);
}

} // namespace

QString GetPanelValues(TFrameDataSetParams& panel)
{
    TStringList values;
    panel.WriteValues(&values, nullptr, {});
    return values.GetText();
}

void ReadPanelValues(TFrameDataSetParams& panel, const QString& values, bool keepMissing)
{
    const TStringList lines = TStringList::FromText(values);
    const TStringList options = ReadEditorOptions();
    panel.ReadValues(&lines, &options, {}, keepMissing);
}

void RebuildPanel(TFrameDataSetParams& panel, const QString& description)
{
    panel.Clear();
    panel.RebuildAndRead(description, nullptr);
}

void CommitPanel(TFrameDataSetParams& panel)
{
    panel.CommitEditors(true);
    TStringList values, options;
    // Only `options` goes on from here. The values are dropped, and a caller that wants them asks
    // GetPanelValues.
    panel.WriteValues(&values, &options, {});
    WriteEditorOptions(options);
}

bool RunPanelUpdate(TFrameDataSetParams& panel)
{
    if (!panel.HasFunction("update_params"))
        return false;
    panel.Evaluate("update_params()");
    return true;
}
