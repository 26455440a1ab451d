/*
 * Fills a dialog with two pages built in the constructor: one with the logo, title and version,
 * one with facts about the installation. Both pages are snapshots, since their texts are read once
 * and not refreshed while the dialog is open. The logo is faded in by a timer that starts during
 * construction.
 */
#include "app/shell/dialogs/AboutFrm.h"

#include "Common/ApplicationVersion.h"
#include "Common/localization/Localization.h"
#include "Controls/pages/PageControlExt.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "app/shell/Appearance.h"
#include "platform/system/Folders.h"
#include "platform/ui/Timer.h"

#include <QFormLayout>
#include <QGraphicsOpacityEffect>
#include <QPushButton>

TAboutForm::TAboutForm(QWidget* owner) : TCustomSearchForm(owner)
{
    setObjectName("AboutForm");
    setWindowTitle(Localize("Про програму"));
    auto* pages = new TPageControlExt(this, "AboutPages");
    pages->AddPage("ProgramTab", Localize("Програма"))->setLayout(MakeProgramPage());
    pages->AddPage("SystemTab", Localize("Система"))->setLayout(MakeSystemPage());
    QPushButton* close = MakeResultButton("BtnClose", Localize("Close"), mrCancel);
    close->setDefault(true);
    close->setFocus();
    setLayout(Column({pages, Row({Spring(), close})}));
}

QLayout* TAboutForm::MakeProgramPage()
{
    QLabel* logo = MakeLabel(this, "LogoImage");
    logo->setPixmap(QIcon(LargeLogo()).pixmap(128));
    FadeIn(logo);
    QLabel* purpose = MakeLabel(this, "PurposeLabel",
                                Localize("Облік договорів: складання, нумерація, додаткові угоди, друк, експорт "
                                         "і надсилання поштою."));
    purpose->setWordWrap(true);
    SetMinimumWidthInChars(purpose, 40);
    QLayout* page = Row(
        {logo, Gap(),
         Grow(Column({Spring(), MakeHeading(this, "TitleLabel", ProgramTitle()),
                      MakeLabel(this, "VersionLabel", Localize("Версія ") + g_ApplicationVersion.GetVersionString()),
                      Gap(6), purpose, Gap(6), MakeRemark(this, "MakerLabel", "© Kuvetta"), Spring()}))});
    page->setContentsMargins(20, 20, 20, 20);
    return page;
}

QLayout* TAboutForm::MakeSystemPage()
{
    // Each fact is a label whose text can be selected with the mouse, so that a path or version
    // can be copied into a message.
    const auto fact = [this](const QString& name, const QString& text) {
        QLabel* label = MakeLabel(this, name, text);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    // Taken before the login is checked, so `DBDM` has to exist even when nobody is logged in.
    const CConnectionParams& link = DBDM->MainDatabase.Params;
    // Database and server are filled in together and the port after them: "docs", "srv" and 5432
    // give "docs (srv:5432)".
    const QString database = DBIsLoggedIn() ? QString("%1 (%2:%3)").arg(link.Database, link.Server).arg(link.Port)
                                            : Localize("Не підключено");
    return Fields({{Localize("Файл програми:"), fact("PathLabel", ProgramPath())},
                   {Localize("База даних:"), fact("DatabaseLabel", database)},
                   {Localize("Операційна система:"), fact("SystemLabel", QSysInfo::prettyProductName())},
                   {Localize("Бібліотека Qt:"), fact("QtLabel", qVersion())}});
}

// The effect starts at opacity 0, so the picture is not seen at full strength first. Each 50 ms
// tick adds 0.1, which brings it up in about half a second. The picture owns the effect, while the
// timer is made for the form.
void TAboutForm::FadeIn(QWidget* picture)
{
    constexpr int frameMs = 50;
    constexpr double step = 0.1;
    auto* effect = new QGraphicsOpacityEffect(picture);
    effect->setOpacity(0);
    picture->setGraphicsEffect(effect);
    auto* timer = new TTimer(this, "AnimationTimer", frameMs);
    timer->OnTimer = [effect, timer] {
        effect->setOpacity(effect->opacity() + step);
        timer->SetEnabled(effect->opacity() < 1);
    };
    timer->start();
}
