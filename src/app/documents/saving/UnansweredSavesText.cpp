/*
 * Composes the Ukrainian wording by which an operator recognises a save or deletion, from the
 * written document alone, without asking the server. Describe gives kind, date and number;
 * DescribeAsTyped runs it on an altered copy and appends parties and sum. The message functions
 * set one of the two descriptions, or none, into a full sentence.
 */
#include "app/documents/saving/DocumentChanges.h"
#include "app/documents/saving/UnansweredSaves.h"
#include "platform/runtime/Numbers.h"

namespace UnansweredSaves {

QString Describe(const CWrittenDocument& written)
{
    const CDBDocument& document = written.Document;
    // The kind is tested before the state, so an addition that is still a project is called
    // "додаткова угода", not "проект".
    const QString kind = document.dc_kind == DB_DC_KIND_ADDITION    ? "додаткова угода"
                         : document.dc_state == DB_DC_STATE_PROJECT ? "проект"
                                                                    : "договір";
    return kind + DateAndNumberText(document);
}

QString DescribeAsTyped(const CWrittenDocument& written)
{
    CWrittenDocument typed = written;
    // Blanked in the copy only, and only when drawn; a number that was not drawn in the
    // transaction still appears.
    if (written.NumberDrawn)
        typed.Document.dc_number = DB_NULL_STR;
    QStringList details;
    if (!written.Parties.isEmpty())
        details << "сторони: " + written.Parties.join(", ");
    if (!IS_DB_NULL(written.Document.dc_price))
        details << "сума " + FormatFloat(",0.00", written.Document.dc_price) + " грн";
    const QString document = Describe(typed);
    return details.isEmpty() ? document : document + " (" + details.join("; ") + ")";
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
    if (written.Deletes)
        return "Зв'язок із сервером обірвався, коли документ уже видалявся, тож невідомо, чи його видалено (" +
               Describe(written) + ").\nВідновіть з'єднання, і програма перевірить, чим закінчилося видалення.";
    return "Зв'язок із сервером обірвався, коли документ уже записувався, тож невідомо, чи його збережено (" +
           (written.AmendsStored ? Describe(written) : DescribeAsTyped(written)) +
           ").\nВідновіть з'єднання, і програма перевірить, чим закінчився запис.";
}

} // namespace UnansweredSaves
