#pragma once

#include <string>

class CRowStore;
class QString;
class TField;

/// Appends bytes that compare, one by one and unsigned, as the value of the field in that row does: null first, texts
/// in the order of the Ukrainian alphabet without regard to case. `buffer` is scratch space for a text.
void AppendSortKey(const CRowStore& store, int id, const TField& field, std::string& key, QString& buffer);
