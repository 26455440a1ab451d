#include "app/documents/saving/UnansweredSaves.h"

#include "Common/MsgBoxExt.h"
#include "app/data/DBActionLog.h"
#include "app/data/DBDocuments.h"
#include "app/data/DataModule.h"
#include "app/data/KnownDatabases.h"
#include "app/data/Login.h"
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/KeptSaves.h"
#include "app/documents/saving/Writing.h"
#include "platform/mysql/UnifiedDBException.h"

#include <QUuid>
#include <map>
#include <set>

namespace {

struct CUnansweredSave {
    CWrittenDocument Written;
    CSaveOwner Owner;
    QString Key;
    TCommitOutcome Outcome = TCommitOutcome::Unknown;
    bool Owned = true;
    /// In the file, for the next start of the program.
    bool Kept = false;
    /// Why it could not be kept there.
    QString NotKept = {};
    bool Warned = false;
};

std::map<int, CUnansweredSave>& Saves()
{
    static std::map<int, CUnansweredSave> saves;
    return saves;
}

/// Of the file's saves, those that this run has settled, should the file not have let them go.
std::set<QString>& Forgotten()
{
    static std::set<QString> keys;
    return keys;
}

/// Why entries of saves already told could not be taken out of the file.
QStringList& Unforgotten()
{
    static QStringList reasons;
    return reasons;
}

/// Who worked at the program last, to whom its end names what is still unsettled.
CSaveOwner& LastOwner()
{
    static CSaveOwner owner;
    return owner;
}

int NewTicket()
{
    static int lastTicket = 0;
    return ++lastTicket;
}

CUnansweredSave& Find(int ticket)
{
    return Saves().at(ticket);
}

std::set<QString> KeysInMemory()
{
    std::set<QString> keys;
    for (const auto& [ticket, save] : Saves())
        keys.insert(save.Key);
    return keys;
}

/// What an earlier run, perhaps one that crashed, or another copy of the program left unsettled.
void LoadKept()
{
    const std::set<QString> known = KeysInMemory();
    for (CKeptSave& save : KeptSaves::Load()) {
        if (known.contains(save.Key) || Forgotten().contains(save.Key))
            continue;
        Saves().emplace(NewTicket(), CUnansweredSave{.Written = std::move(save.Written),
                                                     .Owner = std::move(save.Owner),
                                                     .Key = save.Key,
                                                     .Owned = false,
                                                     .Kept = true});
    }
}

/// What the operator reads when a save could not be kept for the next start.
QString NotKeptNote(const CUnansweredSave& save)
{
    return "\nЗапам'ятати цей запис до наступного запуску програми не вдалося (" + save.NotKept +
           "), тож якщо програма завершить роботу раніше, перевірте це самі.";
}

bool WasCommitted(const CWrittenDocument& written)
{
    bool committed = false;
    // The lock is refused as a save's is, for another's save or another node's commit.
    RepeatingWhileRefused([&] {
        // The lock makes this wait for the old transaction, should the server still be at it.
        CTransactionScope transaction(*DBDM);
        DBLockDocuments();
        // All columns, since after a restart the server may have given the id to another entry.
        committed = DBLoadActionLogEntry(written.LogEntry.al_id) == written.LogEntry;
        // A node of a cluster locks for itself, and after a reconnect this may be another node than the old commit's,
        // which may not have applied it yet or even seen it. Committing the lock's write puts the answer in the
        // cluster's one order: an old commit that comes first refuses it as a deadlock, and one that comes later is
        // refused by it.
        transaction.Commit();
    });
    return committed;
}

/// False when the server cannot be asked now.
bool TrySettle(int ticket)
{
    if (!DBIsLoggedIn())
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

std::vector<int> UnsettledOf(const CSaveOwner& owner)
{
    std::vector<int> tickets;
    for (const auto& [ticket, save] : Saves()) {
        if (save.Outcome == TCommitOutcome::Unknown && save.Owner.IsOf(owner))
            tickets.push_back(ticket);
    }
    return tickets;
}

void TellSetAside()
{
    for (const CSetAsideFile& file : KeptSaves::TakeSetAside())
        MsgBoxExt("Файл, у якому програма пам'ятає записи з невідомим результатом, пошкоджено. Його відкладено як \"" +
                      file.Path + "\"; з нього прочитано записів: " + QString::number(file.SavesRead) +
                      ".\nЯкщо ви чекаєте на відповідь про інший запис, перегляньте перелік документів самі.",
                  MB_ICONWARNING);
}

/// False when another copy of the program has taken it, and told it, first.
bool TakeOutOfFile(CUnansweredSave& save)
{
    const CTaking taking = KeptSaves::Take(save.Key);
    if (!taking.NotForgotten.isEmpty())
        Unforgotten() << taking.NotForgotten;
    save.Kept = false;
    Forgotten().insert(save.Key);
    return taking.Here;
}

void TellDeletionOutcome(const CUnansweredSave& save)
{
    const QString document = UnansweredSaves::Describe(save.Written);
    if (save.Outcome == TCommitOutcome::Stored)
        MsgBoxExt("Попередня спроба видалення виявилася успішною: документ видалено (" + document + ").",
                  MB_ICONINFORMATION);
    else
        MsgBoxExt("Попередня спроба видалення не вдалася: документ залишився в базі (" + document +
                      "), і його можна видалити знову.",
                  MB_ICONINFORMATION);
}

QString UnsettledAtExitMessage(const CUnansweredSave& save)
{
    const CWrittenDocument& written = save.Written;
    const QString prefix = "Програма завершує роботу, так і не дізнавшись, чи ";
    const QString later = save.NotKept.isEmpty()
                              ? "\nПрограма перевірить це, коли ви знову підключитеся до цієї бази."
                              : "\nЗапам'ятати це до наступного запуску програми не вдалося (" + save.NotKept +
                                    "), тож перевірте це самі, коли знову підключитеся до цієї бази.";
    if (written.Deletes)
        return prefix + "видалено " + UnansweredSaves::Describe(written) + "." + later;
    if (written.AmendsStored)
        return prefix + "збережено зміни, внесені в " + UnansweredSaves::Describe(written) + "." + later +
               " Доти перегляньте документ, перш ніж вносити їх знову.";
    QString message = prefix + "збережено " + UnansweredSaves::DescribeAsTyped(written) + ".";
    if (written.NumberDrawn)
        message += "\nНомер " + written.Document.dc_number +
                   " був лише попереднім: якщо договір не збережено, цей номер отримає інший документ.";
    return message + later + " Доти перегляньте перелік документів, перш ніж вводити його знову.";
}

} // namespace

namespace UnansweredSaves {

int Add(CWrittenDocument written)
{
    const int ticket = NewTicket();
    // Asked now, while the link still answers, and inside the transaction, which stores it with the save where the
    // database has none yet.
    DBAskDatabaseIdentity(false);
    Saves().emplace(ticket, CUnansweredSave{.Written = std::move(written),
                                            .Owner = DBCurrentDatabaseOperator(),
                                            .Key = QUuid::createUuid().toString(QUuid::WithoutBraces)});
    LastOwner() = Find(ticket).Owner;
    return ticket;
}

void Keep(int ticket)
{
    CUnansweredSave& save = Find(ticket);
    try {
        // While a card owns the save, only this copy of the program may tell it.
        KeptSaves::Put({.Key = save.Key,
                        .Owner = save.Owner,
                        .Written = save.Written,
                        .Card = save.Owned ? KeptSaves::ThisCopy() : QString()});
        save.Kept = true;
    } catch (const Exception& error) {
        // Told with the warning that the outcome is unknown; until then the save is settled from memory.
        save.NotKept = error.Message;
    }
}

void Remove(int ticket)
{
    const auto found = Saves().find(ticket);
    if (found == Saves().end())
        return;
    if (found->second.Kept)
        TakeOutOfFile(found->second);
    Saves().erase(found);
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
    CUnansweredSave& save = found->second;
    if (save.Outcome != TCommitOutcome::Unknown)
        return Remove(ticket);
    save.Owned = false;
    if (!save.Kept)
        return;
    try {
        // Other copies of the program may now tell it too.
        KeptSaves::Put({.Key = save.Key, .Owner = save.Owner, .Written = save.Written});
    } catch (const Exception&) {
        // The mark of this copy keeps it from them until the copy ends.
    }
}

void TellOutcome(int ticket)
{
    const CUnansweredSave& save = Find(ticket);
    if (save.Written.Deletes)
        TellDeletionOutcome(save);
    else if (save.Outcome == TCommitOutcome::Stored)
        MsgBoxExt(StoredMessage(save.Written), MB_ICONWARNING);
    else if (save.Written.Plan.Registering)
        // The project was stored before; only its registration, and the number that it drew, were lost.
        MsgBoxExt("Попередня спроба запису не вдалася: проект (код " + QString::number(save.Written.Document.dc_id) +
                      ") залишився в базі незареєстрованим, і його можна зареєструвати знову.",
                  MB_ICONINFORMATION);
    else if (save.Written.AmendsStored)
        MsgBoxExt("Попередня спроба запису не вдалася: зміни, внесені в " + Describe(save.Written) +
                      ", не збережено, і їх можна внести знову.",
                  MB_ICONINFORMATION);
    else
        MsgBoxExt("Попередня спроба запису не вдалася: " + DescribeAsTyped(save.Written) +
                      " у базі немає, і документ можна ввести знову.",
                  MB_ICONINFORMATION);
    TellUnforgotten();
}

void TellUnforgotten()
{
    for (const QString& reason : std::exchange(Unforgotten(), {}))
        MsgBoxExt("Забути цей запис програмі не вдалося (" + reason +
                      ").\nПісля наступного запуску вона може повідомити про нього знову: не зважайте на це, бо "
                      "чим він закінчився, вам уже сказано.",
                  MB_ICONWARNING);
}

void WarnMayBeStored(int ticket)
{
    CUnansweredSave& save = Find(ticket);
    if (std::exchange(save.Warned, true))
        return;
    const CWrittenDocument& written = save.Written;
    const QString note = save.NotKept.isEmpty() ? QString() : NotKeptNote(save);
    if (written.Deletes) {
        MsgBoxExt("Невідомо, чи видалено документ: зв'язок із сервером обірвався, коли він уже видалявся (" +
                      Describe(written) + ").\nПрограма перевірить це сама, щойно з'єднання з базою буде відновлено." +
                      note,
                  MB_ICONWARNING);
        return;
    }
    if (written.AmendsStored) {
        MsgBoxExt("Невідомо, чи збережено зміни: зв'язок із сервером обірвався, коли вони вже записувалися.\n"
                  "Зміни могли потрапити в " +
                      Describe(written) +
                      ".\nНе вносьте їх знову, поки не переглянете документ. Програма перевірить це сама, щойно "
                      "з'єднання з базою буде відновлено." +
                      note,
                  MB_ICONWARNING);
        return;
    }
    MsgBoxExt("Невідомо, чи збережено документ: зв'язок із сервером обірвався, коли він уже записувався.\n"
              "У базі може бути " +
                  DescribeAsTyped(written) +
                  ".\nНе вводьте його знову, поки не переглянете перелік документів. Програма перевірить це сама, "
                  "щойно з'єднання з базою буде відновлено." +
                  note,
              MB_ICONWARNING);
    TellSetAside();
}

void SettleLeftovers()
{
    LoadKept();
    TellSetAside();
    if (!CurrentUser.IsLoaded())
        return;
    const CSaveOwner owner = DBCurrentDatabaseOperator();
    LastOwner() = owner;
    // Each message box runs an event loop, which may change the saves.
    for (const int ticket : UnsettledOf(owner)) {
        if (!Contains(ticket))
            continue;
        if (!TrySettle(ticket)) {
            WarnMayBeStored(ticket);
            continue;
        }
        // An open card tells when it is closed or saved again.
        CUnansweredSave& save = Find(ticket);
        if (save.Owned)
            continue;
        // Another copy of the program may have told it already.
        if (!save.Kept || TakeOutOfFile(save))
            TellOutcome(ticket);
        Remove(ticket);
    }
}

void SettleAtExit()
{
    if (!DBCanReconnect() || UnsettledOf(DBCurrentDatabaseOperator()).empty())
        return;
    // A link that broke under a dialog that the operator closed may not have been found dead yet.
    if (!DBIsLoggedIn() || !DBDM->MainDatabase.Ping()) {
        try {
            DBReconnect();
        } catch (const std::exception&) {
            // Named once more by WarnUnsettledAtExit, and settled at the next login.
            return;
        }
    }
    SettleLeftovers();
}

void WarnUnsettledAtExit()
{
    QStringList warnings;
    for (const auto& [ticket, save] : Saves()) {
        if (save.Outcome == TCommitOutcome::Unknown && save.Owner.IsOf(LastOwner()))
            warnings << UnsettledAtExitMessage(save);
    }
    // The file keeps them for the next start, which may be a program started anew in the same process.
    std::erase_if(Saves(), [](const auto& entry) { return entry.second.Outcome == TCommitOutcome::Unknown; });
    for (const QString& warning : warnings)
        MsgBoxExt(warning, MB_ICONWARNING);
    TellSetAside();
}

} // namespace UnansweredSaves
