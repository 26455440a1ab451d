#include "app/documents/saving/UnansweredSaves.h"

#include "Common/MsgBoxExt.h"
#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "app/documents/saving/DocumentChanges.h"
#include "platform/mysql/UnifiedDBException.h"

#include <map>

namespace {

struct CUnansweredSave {
    CWrittenDocument Written;
    /// Another database of paths.ini knows nothing of this save, and would call it lost.
    QString Database;
    TCommitOutcome Outcome = TCommitOutcome::Unknown;
    bool Owned = true;
    bool Warned = false;
};

std::map<int, CUnansweredSave>& Saves()
{
    static std::map<int, CUnansweredSave> saves;
    return saves;
}

QString CurrentDatabase()
{
    const CConnectionParams& params = DBDM->MainDatabase.Params;
    const QString server = params.Socket.isEmpty() ? params.Server + ':' + QString::number(params.Port) : params.Socket;
    return server + '/' + params.Database;
}

CUnansweredSave& Find(int ticket)
{
    return Saves().at(ticket);
}

bool WasCommitted(const CWrittenDocument& written)
{
    // The lock makes this wait for the old transaction, should the server still be at it.
    const CTransactionScope transaction(*DBDM);
    DBLockDocuments();
    // All columns, since after a restart the server may have given the id to another entry.
    return DBLoadActionLogEntry(written.LogEntry.al_id) == written.LogEntry;
}

/// False when the server cannot be asked now, or is not the one that the save went to.
bool TrySettle(int ticket)
{
    if (!DBIsLoggedIn() || Find(ticket).Database != CurrentDatabase())
        return false;
    try {
        UnansweredSaves::Settle(ticket);
        return true;
    } catch (const EUnifiedDBException& error) {
        if (!error.IsConnectionLost())
            throw;
        return false;
    }
}

void TellOutcome(int ticket)
{
    const CUnansweredSave& save = Find(ticket);
    if (save.Outcome == TCommitOutcome::Stored)
        MsgBoxExt(UnansweredSaves::StoredMessage(save.Written), MB_ICONWARNING);
    else if (save.Written.Plan.Registering)
        // The project was stored before; only its registration, and the number that it drew, were lost.
        MsgBoxExt("Попередня спроба запису не вдалася: проект (код " + QString::number(save.Written.Document.dc_id) +
                      ") залишився в базі незареєстрованим, і його можна зареєструвати знову.",
                  MB_ICONINFORMATION);
    else if (save.Written.AmendsStored)
        MsgBoxExt("Попередня спроба запису не вдалася: зміни, внесені в " + UnansweredSaves::Describe(save.Written) +
                      ", не збережено, і їх можна внести знову.",
                  MB_ICONINFORMATION);
    else
        MsgBoxExt("Попередня спроба запису не вдалася: " + UnansweredSaves::Describe(save.Written) +
                      " у базі немає, і документ можна ввести знову.",
                  MB_ICONINFORMATION);
}

} // namespace

namespace UnansweredSaves {

int Add(CWrittenDocument written)
{
    static int lastTicket = 0;
    Saves().emplace(++lastTicket, CUnansweredSave{.Written = std::move(written), .Database = CurrentDatabase()});
    return lastTicket;
}

void Remove(int ticket)
{
    Saves().erase(ticket);
}

bool Contains(int ticket)
{
    return Saves().contains(ticket);
}

const CWrittenDocument& Get(int ticket)
{
    return Find(ticket).Written;
}

TCommitOutcome GetOutcome(int ticket)
{
    return Find(ticket).Outcome;
}

TCommitOutcome Settle(int ticket)
{
    CUnansweredSave& save = Find(ticket);
    if (save.Outcome == TCommitOutcome::Unknown)
        save.Outcome = WasCommitted(save.Written) ? TCommitOutcome::Stored : TCommitOutcome::NotStored;
    return save.Outcome;
}

void Abandon(int ticket)
{
    const auto found = Saves().find(ticket);
    if (found == Saves().end())
        return;
    if (found->second.Outcome == TCommitOutcome::Unknown)
        found->second.Owned = false;
    else
        Saves().erase(found);
}

void WarnMayBeStored(int ticket)
{
    if (std::exchange(Find(ticket).Warned, true))
        return;
    const CWrittenDocument& written = Get(ticket);
    if (written.AmendsStored) {
        MsgBoxExt("Невідомо, чи збережено зміни: зв'язок із сервером обірвався, коли вони вже записувалися.\n"
                  "Зміни могли потрапити в " +
                      Describe(written) +
                      ".\nНе вносьте їх знову, поки не переглянете документ. Програма перевірить це сама, щойно "
                      "з'єднання з базою буде відновлено.",
                  MB_ICONWARNING);
        return;
    }
    MsgBoxExt("Невідомо, чи збережено документ: зв'язок із сервером обірвався, коли він уже записувався.\n"
              "У базі може бути " +
                  Describe(written) +
                  ".\nНе вводьте його знову, поки не переглянете перелік документів. Програма перевірить це сама, "
                  "щойно з'єднання з базою буде відновлено.",
              MB_ICONWARNING);
}

void WarnUnsettledAtExit()
{
    QStringList warnings;
    for (const auto& [ticket, save] : Saves()) {
        if (save.Outcome != TCommitOutcome::Unknown)
            continue;
        const QString document = Describe(save.Written);
        warnings << (save.Written.AmendsStored
                         ? "Програма завершує роботу, так і не дізнавшись, чи збережено зміни, внесені в " + document +
                               ".\nПерегляньте документ, перш ніж вносити їх знову."
                         : "Програма завершує роботу, так і не дізнавшись, чи збережено " + document +
                               ".\nПерегляньте перелік документів, перш ніж вводити його знову.");
    }
    // Nothing is left to ask about them, not even a program started anew in the same process.
    std::erase_if(Saves(), [](const auto& entry) { return entry.second.Outcome == TCommitOutcome::Unknown; });
    for (const QString& warning : warnings)
        MsgBoxExt(warning, MB_ICONWARNING);
}

void SettleLeftovers()
{
    std::vector<int> tickets;
    for (const auto& [ticket, save] : Saves()) {
        if (save.Outcome == TCommitOutcome::Unknown)
            tickets.push_back(ticket);
    }
    // Each message box runs an event loop, which may change the saves.
    for (const int ticket : tickets) {
        if (!Contains(ticket))
            continue;
        if (!TrySettle(ticket)) {
            WarnMayBeStored(ticket);
            continue;
        }
        // An open card tells when it is closed or saved again.
        if (Find(ticket).Owned)
            continue;
        TellOutcome(ticket);
        Remove(ticket);
    }
}

QString Describe(const CWrittenDocument& written)
{
    const CDBDocument& document = written.Document;
    const QString kind = document.dc_kind == DB_DC_KIND_ADDITION    ? "додаткова угода"
                         : document.dc_state == DB_DC_STATE_PROJECT ? "проект"
                                                                    : "договір";
    return kind + DateAndNumberText(document);
}

QString StoredMessage(const CWrittenDocument& written)
{
    return "Попередня спроба запису виявилася успішною: документ вже збережено в базі (" + Describe(written) + ").";
}

QString NotStoredMessage()
{
    return "Попередня спроба запису не вдалася: у базі нічого не змінилося.";
}

QString UnknownOutcomeMessage(const CWrittenDocument& written)
{
    return "Зв'язок із сервером обірвався, коли документ уже записувався, тож невідомо, чи його збережено (" +
           Describe(written) + ").\nВідновіть з'єднання, і програма перевірить, чим закінчився запис.";
}

} // namespace UnansweredSaves
