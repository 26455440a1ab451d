/*
 * Lists operators with their last logged action and whether they are connected. FillQuery
 * assembles one statement from text fragments: SelectUserIds chooses the ids for the kind
 * selected, OfLastAction supplies the latest log values and ConnectionTest the status. Whether the
 * database account is shared decides between the server's process list and the log.
 */
#include "app/reference/operators/MorvekFramOperators.h"

#include "Controls/combo/ComboBoxExt.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Constants.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"

#include <QBoxLayout>

namespace {

// Item indexes of SelectKindCombo, in the order of the texts in the constructor.
enum TListKind { lkConnected, lkLastDay, lkAll };

/// A value of the operator's latest entry in the log.
QString OfLastAction(const QString& column, const QString& join = {})
{
    // Refers to u_id of the surrounding query. The higher al_id wins between entries of the same
    // time; an operator without entries gets null.
    return "(select " + column + " from action_log " + join +
           " where al_u_id=u_id order by al_time desc, al_id desc limit 1)";
}

/// Under a shared account the server cannot tell the operators apart, so the log is asked: whoever has not logged
/// out within a day of their last action counts as connected.
QString ConnectionTest(bool sharedAccount)
{
    if (!sharedAccount)
        return "exists(select * from information_schema.processlist where user=u_login)";
    // timestampdiff counts whole hours: 24 h 59 min gives 24 and passes, 25 h does not. Without
    // log entries the comparison is null, so the result is 0.
    return QString("if(%1<>%2 and timestampdiff(hour,%3,now())<25,1,0)")
        .arg(OfLastAction("al_action"), QString::number(DB_AL_ACTION_EXIT), OfLastAction("al_time"));
}

QString SelectUserIds(int listKind, bool sharedAccount)
{
    // distinct is needed because the joins below repeat an operator for each log entry or
    // connection.
    const QString all = "select distinct u_id id from users";
    if (listKind == lkAll)
        return all;
    if (listKind == lkLastDay)
        return all + " join action_log on al_u_id=u_id and timestampdiff(day,al_time,current_timestamp)<1";
    if (sharedAccount)
        return all + " where (" + ConnectionTest(true) + ")>0";
    return all + " join information_schema.processlist on user=u_login and db=:db_name";
}

} // namespace

TFrameOperators::TFrameOperators(QWidget* parent)
    : TFrameAdminList(parent, "FrameOperators"),
      SelectKindCombo(
          MakeFilterList("SelectKindCombo", {"Оператори, зараз підключені до бази",
                                             "Оператори, що працювали з базою за останню добу", "Усі оператори"}))
{
    DBGrid->AddColumn("u_name", "Повне ім'я оператора", 240);
    DBGrid->AddColumn("of_shortname", "Організація", 200);
    DBGrid->AddColumn("last_action_time", "Час останньої дії з базою", 170);
    DBGrid->AddColumn("last_action_name", "Назва останньої дії з базою", 240);
    DBGrid->AddColumn("connection_status", "Підключений", 100)->SetDrawMethod(cdmCheckMark);
    SetParamControls(Row({SelectKindCombo, Spring()}));
}

int TFrameOperators::GetCurrentUserId() const
{
    return HasRows() ? GetDataSet()->FieldByName("u_id")->GetAsInteger() : DB_NULL_INT;
}

bool TFrameOperators::ParamsValid()
{
    Require(SelectKindCombo->GetItemIndex() >= 0, "Не вибрано вид запиту: поточні підключення чи за останню добу");
    return true;
}

void TFrameOperators::FillQuery(TDBQuery*)
{
    const bool sharedAccount = DBReadAccount(DBAccountName);
    // The derived table has only the column id, so u_id inside the fragments means that of users.
    const QString sql =
        QString("select u_id, u_name, of_shortname, %1 last_action_time, %2 last_action_name, %3 connection_status "
                "from (%4) usr join users on u_id=usr.id join owned_firms on of_id=u_of_id "
                "order by u_name, of_shortname, u_id")
            .arg(OfLastAction("al_time"), OfLastAction("at_name", "join action_types on at_id=al_action"),
                 ConnectionTest(sharedAccount), SelectUserIds(SelectKindCombo->GetItemIndex(), sharedAccount));
    // The name occurs only in the text for connected operators without a shared account;
    // InstallQuery skips it otherwise.
    InstallQuery(sql, {{"db_name", DBDM->MainDatabase.Params.Database}});
}

void TFrameOperators::SaveSettings(const QString& prefix)
{
    WriteStates(prefix, {DBGrid, SelectKindCombo});
}

void TFrameOperators::LoadSettings(const QString& prefix)
{
    ReadStates(prefix, {DBGrid, SelectKindCombo});
}

QWidget* TFrameOperators::GetFirstFocusControl()
{
    return SelectKindCombo;
}
