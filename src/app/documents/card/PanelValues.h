#pragma once

#include <QString>

class TFrameDataSetParams;

/// What the document card and the e-document dialog do with a parameter panel. Values are name=value lines; the
/// editors' histories are shared between all these panels and kept in the operator's options.

QString GetPanelValues(TFrameDataSetParams& panel);
/// An editor without a line is emptied, unless `keepMissing`.
void ReadPanelValues(TFrameDataSetParams& panel, const QString& values, bool keepMissing);
/// Builds the panel anew, without values.
void RebuildPanel(TFrameDataSetParams& panel, const QString& description);
/// Ends pending input and stores the histories.
void CommitPanel(TFrameDataSetParams& panel);
/// Runs the description's `update_params`; false when it has none.
bool RunPanelUpdate(TFrameDataSetParams& panel);
