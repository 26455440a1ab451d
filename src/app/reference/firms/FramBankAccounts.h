#pragma once

#include "Common/MemoryDataSet.h"
#include "app/data/Records.h"

#include <QWidget>

class QLabel;
class TAction;
class TDBGridExt;

/// The list of bank accounts on an organisation's card, with the commands that change it in memory.
class TFrameBankAccounts : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TFrameBankAccounts(QWidget* parent);

    void SetAccounts(const std::vector<CDBBankData>& accounts);
    /// In the order of the rows, without ids.
    std::vector<CDBBankData> GetAccounts() const;
    void SetReadOnly(bool readOnly);

    TDBGridExt* const BDDBGrid;

private:
    QLayout* AddActions();
    void ActBDUpdate();
    void EditAccount(bool isNew);
    void ActBDDelExecute();
    bool CheckBankDataUnique(const CDBBankData& edited) const;
    CDBBankData AccountAt(int rawRecNo) const;
    void PostAccount(const CDBBankData& account);
    void ShowCount();

    TMemoryDataSet BDDataSet;
    QLabel* const BankDataLabel;
    TAction* ActBDAdd = nullptr;
    TAction* ActBDDel = nullptr;
    TAction* ActBDEdit = nullptr;
    bool FReadOnly = false;
};
