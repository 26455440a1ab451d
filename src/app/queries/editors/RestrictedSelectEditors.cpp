#include "app/queries/editors/RestrictedSelectEditors.h"

#include "Common/localization/Localization.h"
#include "Controls/edits/EditExt.h"
#include "app/data/Constants.h"
#include "app/data/DBOrganisations.h"
#include "app/data/Login.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/data/Sql.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "app/reference/operators/MorvekSelectUserFrm.h"
#include "params/SqlLiterals.h"
#include "platform/runtime/Numbers.h"

namespace {

/// Empty for the null id.
QString StoredTextOf(int id, const QString& name)
{
    return IS_DB_NULL(id) ? QString() : CSelectValue{IntToStr(id), name}.ToText();
}

} // namespace

void CRestrictedSelectParamEditor::Build(const ParamDescription& description)
{
    Restricted = StrToIntDef(GetAttribute(description, "restricted"), DB_NULL_INT) > 0;
    CCustomSelectParamEditor::Build(description);
}

bool CRestrictedSelectParamEditor::RestrictsOperator() const
{
    return Restricted && !CurrentUser.HasRight(DB_U_RIGHT_ALL_FIRMS_QUERY);
}

QString CRestrictedSelectParamEditor::GetSqlText() const
{
    const QString sqlText = CCustomSelectParamEditor::GetSqlText();
    if (RestrictsOperator() && !sqlText.isEmpty() && !IsSqlNull(sqlText) && !IsAllowed(sqlText))
        throw Exception(Localize(Refusal()));
    return sqlText;
}

bool CRestrictedSelectParamEditor::IsAllowed(const QString& sqlText) const
{
    const auto isOwn = [this](int id) { return IsInOperatorSubtree(OrganisationOf(id)); };
    if (const std::optional<int> id = TryStrToInt(sqlText))
        return isOwn(*id);

    const QString value = Trim(SelectedValue), name = Trim(SelectedText);
    const std::optional<int> id = TryStrToInt(value);
    // A bound integer goes as text, of which the server takes the leading decimal digits.
    if (DataType == PDT_Integer)
        return value.isEmpty() || (id && IntToStr(*id) == value && isOwn(*id));

    // A text parameter sends and stores only the name, so the name itself must be one of ours.
    if (id && value != name && !isOwn(*id))
        return false;
    if (name.isEmpty())
        return true;
    const std::vector<int> organisations = OrganisationsOf(name);
    return std::any_of(organisations.begin(), organisations.end(), IsInOperatorSubtree);
}

bool CExecutorSelectParamEditor::Suits(const ParamDescription& description) const
{
    return HasFlag('E') && CCustomSelectParamEditor::Suits(description);
}

std::optional<CSelectValue> CExecutorSelectParamEditor::Select()
{
    const int root = RestrictsOperator() ? CurrentUser.u_of_id : DB_NULL_INT;
    const int id = SelectOwnedFirmForm->SelectOwnedFirm(root, StrToIntDef(SelectedValue, DB_NULL_INT));
    if (IS_DB_NULL(id))
        return std::nullopt;
    return CSelectValue{IntToStr(id), DBLoadOwnedFirm(id).of_shortname};
}

QString CExecutorSelectParamEditor::GetDefaultValueText() const
{
    const int id = DefaultOwnedFirmId();
    return ClearButton ? QString() : StoredTextOf(id, GetOwnedFirm(id).of_shortname);
}

std::vector<int> CExecutorSelectParamEditor::OrganisationsOf(const QString& name) const
{
    return DBSelectInts("select of_id from owned_firms where trim(of_shortname)=:name", {{"name", name}});
}

QString CExecutorSelectParamEditor::Refusal() const
{
    return "Ви не маєте права переглядати інфоромацію за вибраним виконавцем";
}

bool CUserSelectParamEditor::Suits(const ParamDescription& description) const
{
    return HasFlag('U') && CCustomSelectParamEditor::Suits(description);
}

std::optional<CSelectValue> CUserSelectParamEditor::Select()
{
    const int id = TSelectUserForm::KeptBy(EditBox->parentWidget()).SelectUser(DB_NULL_INT);
    if (IS_DB_NULL(id))
        return std::nullopt;
    return CSelectValue{IntToStr(id), DBLoadUser(id).u_name};
}

QString CUserSelectParamEditor::GetDefaultValueText() const
{
    return ClearButton ? QString() : StoredTextOf(CurrentUser.u_id, CurrentUser.u_name);
}

int CUserSelectParamEditor::OrganisationOf(int id) const
{
    return DBLoadUser(id).u_of_id;
}

std::vector<int> CUserSelectParamEditor::OrganisationsOf(const QString& name) const
{
    return DBSelectInts("select u_of_id from users where trim(u_name)=:name", {{"name", name}});
}

QString CUserSelectParamEditor::Refusal() const
{
    return "Ви не маєте права переглядати інфоромацію за організацією вибраного оператора";
}
