/*
 * Chooses the text that tells an operator what a database failure means, from the error code, the
 * kind of server and the state flags of the exception. The flags for an abandoned wait and for an
 * expired transaction outrank the code table, and the flag for a lost link is the last resort
 * after it. The chosen text is localized first, and its %1, where it has one, is then filled with
 * a shared closing phrase.
 */
#include "CommonForms/DBErrorExplanations.h"

#include "Common/localization/Localization.h"
#include "platform/mysql/UnifiedDBException.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace {

// One row: several codes that share a text. The list of codes does not own its array. Here the
// array lives as long as the static table, but a row built at run time and kept would point at
// codes that are gone.
struct CExplanation {
    std::initializer_list<int> Codes;
    // The untranslated text, which is also what Localize is given, so the %1 has to stay in it as
    // written.
    const char* Text;
    /// The only server that gives these numbers this meaning; Unknown for both.
    TServerKind Server = TServerKind::Unknown;
};

/// What a MySQL server says before it drops an idle link; the connector's headers lack its name.
constexpr int MySQLClientInteractionTimeout = 4031;

// Starts in lower case and ends with a full stop because it finishes the sentence that each %1
// stands at the end of.
const char* const Administrator = "якщо не вдається, повідомте адміністратора бази даних.";

// Has a name of its own because two places use it: the row of network codes, and the fallback for
// a lost link whose code no row lists.
const char* const LinkLost =
    "Зв'язок із сервером бази даних обірвався, поки він виконував запит: сервер зупинився, або мережа перервалася. "
    "Перевірте підключення до мережі й відновіть з'єднання; %1";

// Tied to no code: chosen by the exception's flag alone, as is the text after it. It tells the
// operator that nothing was saved, which a plain lost-link text would leave open.
const char* const IdleTransactionEnded =
    "Запис у базу даних залишався незавершеним довше, ніж дозволяє сервер бази даних, тож сервер закрив з'єднання й "
    "скасував запис: нічого з нього не збережено. Відновіть з'єднання й повторіть дію; %1";

const char* const WaitGivenUp =
    "Сервер бази даних не відповідав, і ви перестали на нього чекати, тож програма закрила з'єднання з ним. Коли "
    "сервер знову відповідатиме, відновіть з'єднання; %1";

// The search runs from the top and stops at the first row that fits, so a code listed twice for
// the same server would get the upper text. A row that names a server is passed over when the kind
// of server is unknown, since Unknown equals neither MySQL nor MariaDB. Texts without %1 either
// name the administrator themselves or need no such ending.
const CExplanation Explanations[] = {
    {{ER_CON_COUNT_ERROR, ER_TOO_MANY_USER_CONNECTIONS, ER_USER_LIMIT_REACHED},
     "До сервера бази даних підключено забагато програм, і нових підключень він зараз не приймає. Зачекайте кілька "
     "хвилин і спробуйте знову; %1"},
    {{ER_ACCESS_DENIED_ERROR, ER_ACCESS_DENIED_NO_PASSWORD_ERROR},
     "Сервер бази даних не прийняв ім'я користувача або пароль. Перевірте, чи правильно їх введено і яка розкладка "
     "клавіатури увімкнена; %1"},
    {{ER_DBACCESS_DENIED_ERROR, ER_HOST_NOT_PRIVILEGED, ER_TABLEACCESS_DENIED_ERROR, ER_COLUMNACCESS_DENIED_ERROR,
      ER_SPECIFIC_ACCESS_DENIED_ERROR, ER_PROCACCESS_DENIED_ERROR},
     "Обліковий запис, під яким програма працює з базою даних, не має права на цю дію. Повідомте адміністратора бази "
     "даних, що саме ви робили."},
    {{ER_BAD_DB_ERROR},
     "На сервері немає бази даних, названої в параметрах підключення. Перевірте, чи вибрано ту базу, і повідомте "
     "адміністратора: можливо, у файлі paths.ini вказано не ту назву."},
    {{ER_LOCK_WAIT_TIMEOUT},
     "Сервер бази даних не дочекався, поки інший оператор закінчить змінювати ці самі дані, тому цю дію скасовано. "
     "Зачекайте трохи й повторіть її; %1"},
    {{ER_LOCK_DEADLOCK},
     "Ви й інший оператор одночасно змінювали ті самі дані, тому сервер бази даних скасував цю дію. Повторіть її; "
     "%1"},
    {{CR_CONNECTION_ERROR, CR_CONN_HOST_ERROR},
     "Програма не змогла з'єднатися із сервером бази даних: сервер не запущено, або цей комп'ютер не має до нього "
     "зв'язку. Перевірте підключення до мережі й спробуйте ще раз; %1"},
    {{CR_UNKNOWN_HOST},
     "Програма не знайшла в мережі сервер бази даних за його назвою. Перевірте підключення до мережі й спробуйте ще "
     "раз; %1"},
    {{CR_SERVER_GONE_ERROR},
     "Сервер бази даних закрив з'єднання: його перезапустили, або мережа між ним і цим комп'ютером перервалася. "
     "Перевірте підключення до мережі й відновіть з'єднання; %1"},
    {{CR_SERVER_LOST, CR_SERVER_LOST_EXTENDED, CR_ERR_NET_READ, CR_ERR_NET_WRITE, ER_NET_READ_ERROR,
      ER_NET_READ_INTERRUPTED, ER_NET_ERROR_ON_WRITE, ER_NET_WRITE_INTERRUPTED},
     LinkLost},
    {{ER_SERVER_SHUTDOWN},
     "Сервер бази даних зупиняють, тому він закрив з'єднання. Зачекайте, доки його знову запустять, і відновіть "
     "з'єднання; %1"},
    {{ER_CONNECTION_KILLED}, "Адміністратор або сам сервер бази даних закрив це з'єднання. Відновіть з'єднання; %1"},
    {{MySQLClientInteractionTimeout},
     "Сервер бази даних закрив з'єднання, бо програмою довго не користувалися. Відновіть з'єднання.",
     TServerKind::MySQL},
    {{ER_REFERENCED_TRG_DOES_NOT_EXIST},
     "Запит посилається на тригер, якого в базі даних немає. Якщо запит написали ви, виправте його; інакше повідомте "
     "адміністратора бази даних.",
     TServerKind::MariaDB},
    {{ER_NET_PACKET_TOO_LARGE},
     "Дані завеликі, щоб сервер бази даних прийняв їх за один раз (наприклад, великий файл). Зменшіть їх; %1"},
    {{ER_DUP_ENTRY, ER_DUP_ENTRY_WITH_KEY_NAME},
     "У базі даних уже є запис із такими самими даними, які мають бути неповторними. Перевірте введене; %1"},
    {{ER_ROW_IS_REFERENCED, ER_ROW_IS_REFERENCED_2},
     "Запис не можна видалити чи змінити: на нього посилаються інші записи бази даних. Спершу змініть ті записи; %1"},
    {{ER_NO_REFERENCED_ROW, ER_NO_REFERENCED_ROW_2},
     "Запис посилається на дані, яких у базі вже немає: можливо, їх щойно видалив інший оператор. Оновіть перелік і "
     "повторіть дію; %1"},
    {{ER_NO_SUCH_TABLE, ER_BAD_FIELD_ERROR, ER_SP_DOES_NOT_EXIST},
     "У базі даних бракує того, що потрібно програмі: мабуть, база не відповідає версії програми. Повідомте "
     "адміністратора бази даних."},
    {{ER_PARSE_ERROR, ER_SYNTAX_ERROR},
     "Сервер бази даних не зрозумів текст запиту. Якщо запит написали ви, виправте його; інакше повідомте "
     "адміністратора бази даних."},
    {{ER_QUERY_INTERRUPTED, ER_STATEMENT_TIMEOUT},
     "Запит перервано, перш ніж сервер бази даних його виконав. Повторіть дію; %1"},
    {{ER_READ_ONLY_MODE},
     "Сервер бази даних зараз лише показує дані й не дозволяє їх змінювати. Повідомте адміністратора бази даних."},
};

} // namespace

// For example, a deadlock with neither of the first two flags set finds the ER_LOCK_DEADLOCK row,
// and its %1 becomes the administrator phrase. Had the operator given up waiting, the same code
// would yield WaitGivenUp, because the flags say more about what happened than the code does.
QString ExplainDBError(const EUnifiedDBException& error)
{
    const auto fits = [&](const CExplanation& explanation) {
        return std::find(explanation.Codes.begin(), explanation.Codes.end(), error.GetErrorCode()) !=
                   explanation.Codes.end() &&
               (explanation.Server == TServerKind::Unknown || explanation.Server == error.GetServerKind());
    };
    // May be the end of the table, so it is dereferenced below only after that has been ruled out.
    const auto found = std::find_if(std::begin(Explanations), std::end(Explanations), fits);
    // Any other way of losing the link is told as a link lost during a query.
    const char* text = error.IsWaitGivenUp()             ? WaitGivenUp
                       : error.IsIdleTransactionEnded()  ? IdleTransactionEnded
                       : found != std::end(Explanations) ? found->Text
                       : error.IsConnectionLost()        ? LinkLost
                                                         : nullptr;
    // The empty string is a signal to the caller: the error dialog hides its explanation label on
    // it.
    if (!text)
        return {};
    // Localized with the marker still inside, so that a translation can put the phrase where its
    // grammar wants it.
    const QString localized = Localize(text);
    // Calling arg on a text without a marker would make Qt print a warning, hence the test.
    return localized.contains("%1") ? localized.arg(Localize(Administrator)) : localized;
}
