#include "Frames/settings/FramUpdateAppSettings.h"

#include "Common/localization/Localization.h"
#include "Common/localization/LocalizationManager.h"
#include "Common/text/NumberWords.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/edits/EditExt.h"
#include "CustomForms/FormLayout.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Widgets.h"
#include "update/UpdateSettings.h"

#include <QFormLayout>
#include <QListWidget>

namespace {

constexpr int LongestPeriod = 30;

QString PeriodText(int days)
{
    return QString::number(days) + u' ' + ChoosePluralForm(days, Localize("день"), Localize("дні"), Localize("днів"));
}

} // namespace

TFrameUpdateAppSettings::TFrameUpdateAppSettings(QWidget* owner)
    : QWidget(owner), ChkBoxUpdateApp(new TCheckBoxExt(this, "ChkBoxUpdateApp", "Автоматично перевіряти оновлення")),
      CmbBoxUpdatePeriod(new TComboBoxExt(this, "CmbBoxUpdatePeriod")),
      ChkUpdateOnStart(new TCheckBoxExt(this, "ChkUpdateOnStart", "перевіряти під час запуску")),
      ChkUpdateOnlyStable(new TCheckBoxExt(this, "ChkUpdateOnlyStable", "Оновлювати тількі до стабільних версій")),
      EditUpdServer(new TEditExt(this, "EditUpdServer")), LstUpdServers(Make<QListWidget>(this, "LstUpdServers"))
{
    setObjectName("FrameUpdateAppSettings");
    for (const int days : {1, 3, 5, 10, LongestPeriod})
        CmbBoxUpdatePeriod->Items.Add(PeriodText(days));
    CmbBoxUpdatePeriod->SetWidthInChars(9);
    CmbBoxUpdatePeriod->setMinimumWidth(CmbBoxUpdatePeriod->sizeHint().width());
    ShowPeriod(10);
    SetHint(ChkUpdateOnlyStable,
            "Якщо ви обираєте оновлюватись тількі до стабільних версій - вам доведеться довше чекати на оновлення "
            "програми, але після оновлення буде меньше шансів що в програмі будуть помилки. ");
    LstUpdServers->setMaximumHeight(fontMetrics().height() * 5);

    PnlUpdateApp =
        Container(this, "PnlUpdateApp",
                  Row({MakeLabel(this, "Lbl5", "кожні", CmbBoxUpdatePeriod), CmbBoxUpdatePeriod, ChkUpdateOnStart}));
    setLayout(Column({Row({ChkBoxUpdateApp, PnlUpdateApp, Spring()}), ChkUpdateOnlyStable,
                      Fields({{MakeLabel(this, "Lbl6", "Сервер оновлень", EditUpdServer), EditUpdServer},
                              {MakeLabel(this, "Lbl7", "Додаткові сервера", LstUpdServers), LstUpdServers}})}));
    SetTabOrder(
        {ChkBoxUpdateApp, CmbBoxUpdatePeriod, ChkUpdateOnStart, ChkUpdateOnlyStable, EditUpdServer, LstUpdServers});

    ChkBoxUpdateApp->OnClick = [this] { ChkBoxUpdateAppClick(); };
    CmbBoxUpdatePeriod->OnExit = [this] { ShowPeriod(TypedPeriod()); };
    EventsOf(LstUpdServers).OnDblClick = [this] { LstUpdServersDblClick(); };
    ChkBoxUpdateAppClick();
    GetLocalizationManager()->LocalizeWindow(this);
}

void TFrameUpdateAppSettings::LoadFromOptions(TCustomOptions& store)
{
    const CUpdateOptions options = CUpdateOptions::Read(store);
    ChkBoxUpdateApp->SetChecked(options.Check.Autocheck);
    ChkUpdateOnStart->SetChecked(options.Check.OnStart);
    ChkUpdateOnlyStable->SetChecked(options.Check.OnlyStable);
    ShowPeriod(options.Check.Period);
    EditUpdServer->SetText(options.Server);
    LstUpdServers->clear();
    LstUpdServers->addItems(WebPlaces);
}

void TFrameUpdateAppSettings::SaveToOptions(TCustomOptions& store) const
{
    const CAutoCheckSettings check{ChkBoxUpdateApp->GetChecked(), TypedPeriod(), ChkUpdateOnStart->GetChecked(),
                                   ChkUpdateOnlyStable->GetChecked()};
    CUpdateOptions{check, EditUpdServer->GetText()}.Write(store);
}

int TFrameUpdateAppSettings::TypedPeriod() const
{
    return static_cast<int>(
        std::clamp<long>(std::strtol(qPrintable(CmbBoxUpdatePeriod->GetText()), nullptr, 10), 0, LongestPeriod));
}

void TFrameUpdateAppSettings::ShowPeriod(int days)
{
    if (days > 0)
        CmbBoxUpdatePeriod->SetText(PeriodText(std::min(days, LongestPeriod)));
    else
        CmbBoxUpdatePeriod->SetItemIndex(0);
}

void TFrameUpdateAppSettings::ChkBoxUpdateAppClick()
{
    PnlUpdateApp->setVisible(ChkBoxUpdateApp->GetChecked());
    ShowPeriod(TypedPeriod());
}

void TFrameUpdateAppSettings::LstUpdServersDblClick()
{
    if (const QListWidgetItem* item = LstUpdServers->currentItem())
        EditUpdServer->SetText(item->text());
}
