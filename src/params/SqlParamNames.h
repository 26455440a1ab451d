#pragma once

class QString;
class TStringList;

/// Fills `names` with the parameters of a stored text, in the order of first appearance, without building a panel.
/// Raises for a malformed text.
void GetDataSetParamNames(TStringList& names, const QString& text);
