#pragma once

#include "app/data/Records.h"

/// Reference data, read once after login and emptied at logout. Keep copies of the records, not pointers to them.

extern std::vector<CDBOwnedFirm> OwnedFirms;         ///< by short name; indexed in OwnedFirmRoutines.h
extern std::vector<CDBActionType> ActionTypes;       ///< by id
extern std::vector<CDBEDocumentKind> EDocumentKinds; ///< by name
extern std::vector<CDBEDocKindTextParam> EDocKindTextParams;
extern std::vector<CDBWorkKind> WorkKinds; ///< by name
extern std::vector<CDBBank> Banks;         ///< by code and name

/// A failure empties them all and raises with a message that begins "Помилка завантаження класифікаторів:".
void DBLoadCaches();
void ClearCaches();
/// Reads the organisations again and rebuilds their index; a failure changes neither.
void ReloadOwnedFirms();

/// Both give a record that is not loaded when the id is not there.
CDBWorkKind FindWorkKind(const std::vector<CDBWorkKind>& kinds, int wk_id);
CDBEDocumentKind FindEDocumentKind(const std::vector<CDBEDocumentKind>& kinds, int ek_id);

/// The parameter description of a kind of e-document for that kind of work, else its common one, else empty.
QString GetEDocKindTextParams(int ek_id, int wk_id);
