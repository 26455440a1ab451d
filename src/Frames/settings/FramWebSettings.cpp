#include "Frames/settings/FramWebSettings.h"

#include "Common/localization/Localization.h"
#include "Common/localization/LocalizationManager.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/edits/EditExt.h"
#include "CustomForms/FormLayout.h"
#include "platform/ui/Widgets.h"
#include "update/UpdateSettings.h"

#include <QGroupBox>

namespace {

struct CConnectionKind {
    const char* Caption;
    int Timeout;
    int LeastTimeout; ///< a stored value from this one on reads as this kind
};

constexpr CConnectionKind ConnectionKinds[] = {{"Постоянное подключение (более 30Мб/с)", 3000, INT_MIN},
                                               {"Подключение через модем (5-30Мб/с)", 7000, 5000},
                                               {"Медленное подключение (менее 5Мб/с)", 15000, 10000}};

} // namespace

TFrameWebSettings::TFrameWebSettings(QWidget* owner)
    : QWidget(owner), CmbInternetSpeed(new TComboBoxExt(this, "CmbInternetSpeed", cseDropDownList)),
      ChkProxy(new TCheckBoxExt(this, "ChkProxy", "Підключення через Proxy")),
      PnlProxy(Make<QGroupBox>(this, "PnlProxy"))
{
    setObjectName("FrameWebSettings");
    for (const CConnectionKind& kind : ConnectionKinds)
        CmbInternetSpeed->Items.Add(Localize(kind.Caption));
    CmbInternetSpeed->SetItemIndex(0);

    QGridLayout* grid = MakeServerGrid(PnlProxy);
    FAddress = {grid, 0, "Proxy", CProxyOptions::DefaultPort};
    FCredentials = {grid, 1, "Proxy"};
    setLayout(Column({Row({MakeLabel(this, "Label1", "Тип подключения:", CmbInternetSpeed), Grow(CmbInternetSpeed)}),
                      ChkProxy, PnlProxy}));

    ChkProxy->OnClick = [this] { ChkProxyClick(); };
    ChkProxyClick();
    GetLocalizationManager()->LocalizeWindow(this);
}

void TFrameWebSettings::LoadFromOptions(TCustomOptions& timeoutStore, TCustomOptions& proxyStore)
{
    const int timeout = ReadRecommendedTimeout(timeoutStore);
    for (int index = 0; index < std::ssize(ConnectionKinds) && timeout >= ConnectionKinds[index].LeastTimeout; ++index)
        CmbInternetSpeed->SetItemIndex(index);

    const CProxyOptions options = CProxyOptions::Read(proxyStore);
    ChkProxy->SetChecked(options.Use);
    FAddress.Server->SetText(options.Proxy.Server);
    FAddress.Port->SetAsInteger(options.Proxy.Port);
    FCredentials.User->SetText(options.Proxy.User);
    FCredentials.Password->SetText(options.Proxy.Password);
}

void TFrameWebSettings::SaveToOptions(TCustomOptions& timeoutStore, TCustomOptions& proxyStore) const
{
    WriteRecommendedTimeout(timeoutStore, ConnectionKinds[std::max(CmbInternetSpeed->GetItemIndex(), 0)].Timeout);
    const CProxySettings proxy{FAddress.Server->GetText(), FAddress.Port->GetAsInteger(), FCredentials.User->GetText(),
                               FCredentials.Password->GetText()};
    CProxyOptions{ChkProxy->GetChecked(), proxy}.Write(proxyStore);
}

void TFrameWebSettings::ChkProxyClick()
{
    PnlProxy->setVisible(ChkProxy->GetChecked());
}
