/*
 * Supplies captions, list items and hints for persons, many of them chosen by whether the person
 * is natural or legal. The signer hints go in two steps: Explain writes them to the labels, then
 * LendHints copies them to the fields, so after a change of kind both must be called in that
 * order.
 */
#include "app/reference/common/PersonTexts.h"

#include "Common/localization/Localization.h"
#include "Controls/combo/ComboBoxExt.h"
#include "app/data/Constants.h"
#include "platform/ui/Hints.h"

#include <QLabel>

QString PersonKindName(int kind)
{
    if (kind == DB_PERSON_KIND_NATURAL)
        return Localize("Фізична особа");
    return kind == DB_PERSON_KIND_LEGAL ? Localize("Юридична особа") : "?";
}

QString PersonCodeCaption(int kind)
{
    // A kind that is neither natural nor legal gets the neutral caption.
    return Localize(kind == DB_PERSON_KIND_NATURAL ? "ІПН" : kind == DB_PERSON_KIND_LEGAL ? "Код ЄДРПОУ" : "Код");
}

void AddPersonKinds(TComboBoxExt* combo)
{
    for (int kind : {DB_PERSON_KIND_NATURAL, DB_PERSON_KIND_LEGAL})
        combo->Items.AddObject(PersonKindName(kind), kind);
}

void AddTaxPayerKinds(TComboBoxExt* combo)
{
    combo->Items.AddStrings(QStringList{"є платником податку на прибуток на загальних підставах",
                                        "є платником єдиного податку", "не є платником податку на прибуток ",
                                        "свідоцтво платника податку № ..."});
}

void OfferAuthorizations(TComboBoxExt* combo, int kind)
{
    combo->Items.Clear();
    // Any kind but the legal one gets the three register entries, whose question marks hold the
    // place of a number and a date.
    combo->Items.AddStrings(kind == DB_PERSON_KIND_LEGAL
                                ? QStringList{"Статуту"}
                                : QStringList{"запису в єдиному державному реєстрі № ? від ?",
                                              "витягу з єдиного державного реєстру № ? від ?",
                                              "витягу з реєстру платників єдиного податку № ? від ?"});
}

void CSignerLabels::Explain(int kind) const
{
    const bool legal = kind == DB_PERSON_KIND_LEGAL;
    const QString whose = legal ? "особи, що має право укладати договори" : "особи, що є представником фізичної особи";
    // The text and its example are joined before Localize, so the whole string is what gets looked
    // up, and a change to either part makes it a different one.
    const auto explain = [](QLabel* label, const QString& what, const QString& example) {
        SetHint(label, Localize(what + "\nЗразок: " + example));
    };
    explain(Full, "Посада та ПІБ  (в родовому відмінку)  " + whose,
            legal ? "директора Іванова Івана Івановича" : "адвоката Іванова Івана Івановича");
    explain(Name, "ПІБ  (в називному відмінку)  " + whose, "Іванов Іван Іванович");
    explain(Post, "Посада (в називному відмінку, з великої літери)  " + whose, legal ? "Директор" : "Адвокат");
    explain(Authorization, "Назва документу ( в родовому відмінку), на підставі якого діє особа",
            "Статуту організації");
}

void CSignerLabels::LendHints(const std::array<QWidget*, 4>& fields, bool editable) const
{
    const QLabel* const labels[] = {Full, Name, Post, Authorization};
    // fields[i] takes the hint of labels[i], so the array must follow the order Full, Name, Post,
    // Authorization. A field that cannot be edited has its hint emptied.
    for (size_t i = 0; i < fields.size(); ++i)
        SetHint(fields[i], editable ? GetHint(labels[i]) : QString());
}
