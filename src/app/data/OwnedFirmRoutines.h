#pragma once

#include "app/data/Records.h"

#include <map>
#include <set>
#include <vector>

/// Positions in `OwnedFirms` by `of_id`.
extern std::map<int, unsigned> OwnedFirmIndex;
/// Positions in `OwnedFirms` by the parent's id, in cache order. Head organisations are under `DB_NULL_INT`.
extern std::multimap<int, unsigned> OwnedFirmChildren;

/// Whoever replaces `OwnedFirms` calls this at once.
void RebuildOwnedFirmIndex();

/// A copy from the cache; not loaded when the id is not there.
CDBOwnedFirm GetOwnedFirm(int of_id);
/// The organisations directly below one, in cache order; below `DB_NULL_INT` are the head organisations.
std::vector<int> OwnedFirmChildIds(int of_id);
/// The first head organisation, or `DB_NULL_INT`.
int HeadOwnedFirmId();
/// The organisation, its parent and so on upwards, each once even in a cycle; empty for one that is not there.
std::vector<int> OwnedFirmLineage(int of_id);

/// Adds `of_id` and its descendants at any depth to the set. A cycle of parents does no harm.
void CollectOwnedFirmSubtree(int of_id, std::set<int>& ids, bool clear);
/// Whether it is the current operator's organisation or lies below it: the test that the rights rest on.
bool IsInOperatorSubtree(int of_id);
/// What a filter starts with: the only organisation, or else the current operator's.
int DefaultOwnedFirmId();

/// What goes inside "in(...)" to choose the organisation of the parameter `:of_id`, alone or with two levels of
/// branches.
QString OwnedFirmFilterSql(bool withBranches);

/// "п/р 2600123 в Банк". An account that starts with a letter, as an IBAN does, gets no prefix.
QString FormatBankAccountText(const QString& account, const QString& bankName);
