#include "app/data/Caches.h"

#include "app/data/DBOrganisations.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/data/Sql.h"

std::vector<CDBOwnedFirm> OwnedFirms;
std::vector<CDBActionType> ActionTypes;
std::vector<CDBEDocumentKind> EDocumentKinds;
std::vector<CDBEDocKindTextParam> EDocKindTextParams;
std::vector<CDBWorkKind> WorkKinds;
std::vector<CDBBank> Banks;

namespace {

template <class Record>
void LoadCache(std::vector<Record>& cache, const QString& order)
{
    cache = DBSelectRecords<Record>(SelectFrom(Record().Table()) + "order by " + order);
}

template <class Record>
Record FindById(const std::vector<Record>& records, int Record::*key, int id)
{
    const auto found = std::ranges::find(records, id, key);
    return found == records.end() ? Record() : *found;
}

} // namespace

void DBLoadCaches()
{
    try {
        ReloadOwnedFirms();
        LoadCache(ActionTypes, "at_id");
        LoadCache(EDocumentKinds, "ek_name, ek_id");
        LoadCache(EDocKindTextParams, "ektp_id");
        LoadCache(WorkKinds, "wk_name, wk_id");
        LoadCache(Banks, "bnk_code, bnk_name, bnk_id");
    } catch (const Exception& error) {
        ClearCaches();
        throw Exception("Помилка завантаження класифікаторів:\n" + error.Message);
    }
}

void ClearCaches()
{
    OwnedFirms.clear();
    RebuildOwnedFirmIndex();
    ActionTypes.clear();
    EDocumentKinds.clear();
    EDocKindTextParams.clear();
    WorkKinds.clear();
    Banks.clear();
}

void ReloadOwnedFirms()
{
    OwnedFirms = DBLoadOwnedFirms();
    RebuildOwnedFirmIndex();
}

CDBWorkKind FindWorkKind(const std::vector<CDBWorkKind>& kinds, int wk_id)
{
    return FindById(kinds, &CDBWorkKind::wk_id, wk_id);
}

CDBEDocumentKind FindEDocumentKind(const std::vector<CDBEDocumentKind>& kinds, int ek_id)
{
    return FindById(kinds, &CDBEDocumentKind::ek_id, ek_id);
}

QString GetEDocKindTextParams(int ek_id, int wk_id)
{
    for (const int workKind : {wk_id, DB_NULL_INT}) {
        for (const CDBEDocKindTextParam& row : EDocKindTextParams) {
            if (row.ektp_ek_id == ek_id && row.ektp_wk_id == workKind)
                return row.ektp_text_params;
        }
    }
    return {};
}
