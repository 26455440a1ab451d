/*
 * Loads the operator's options into two frames, one per page, and writes them back only on OK.
 * Until then edits and restored defaults live in the frames alone, so cancelling needs no undo.
 */
#include "app/shell/dialogs/ProgramOptionsFrm.h"

#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/pages/PageControlExt.h"
#include "app/data/Session.h"
#include "app/shell/dialogs/FramListColors.h"
#include "app/shell/dialogs/FramRtfSettings.h"
#include "platform/runtime/Exception.h"

#include <QPushButton>

TProgramOptionsForm::TProgramOptionsForm(QWidget* owner)
    : TInfoCustomForm(owner), OptionsPages(new TPageControlExt(this, "OptionsPages")),
      FrameListColors(Make<TFrameListColors>(this, "FrameListColors")),
      FrameRtfSettings(Make<TFrameRtfSettings>(this, "FrameRtfSettings"))
{
    setObjectName("ProgramOptionsForm");
    setWindowTitle(Localize("Параметри програми"));
    OptionsPages->AddPage("ColorsTab", Localize("Кольори договорів"))->setLayout(Column({FrameListColors}));
    OptionsPages->AddPage("RtfTab", Localize("Збереження таблиць"))->setLayout(Column({FrameRtfSettings}));
    SetContent(OptionsPages,
               MakeButton(this, "BtnDefaults", Localize("&Типові значення"), [this] { RestorePageDefaults(); }));
    BtnOk->setDefault(true);
    FrameListColors->SetColors(CDocListColors::Read(*g_MemOptions, g_DocListColors));
    FrameRtfSettings->SetSettings(CGridRtfSettings::Read(*g_MemOptions));
}

// A frame on a page that is not in front is not visible, so this finds the current page; the other
// page keeps its edits.
void TProgramOptionsForm::RestorePageDefaults()
{
    if (FrameListColors->isVisible())
        FrameListColors->SetColors({});
    else
        FrameRtfSettings->SetSettings({});
}

void TProgramOptionsForm::BtnOkClick()
{
    RequireOperatorForOptions();
    const CGridRtfSettings rtf = FrameRtfSettings->GetSettings();
    // Checked before anything is written, so a refusal leaves all options as they were and the
    // dialog open. Equality is refused too: margins of 5953 and 5953 on a width of 11906 leave
    // nothing.
    if (rtf.LeftMargin + rtf.RightMargin >= rtf.PaperWidth || rtf.TopMargin + rtf.BottomMargin >= rtf.PaperHeight) {
        // Brings the page with the margins to the front before the message is shown.
        ActivateParentTabSheets(FrameRtfSettings);
        throw Exception(Localize("Поля не залишають на сторінці місця для таблиці."));
    }
    rtf.Write(*g_MemOptions);
    // The global copy is updated along with the stored one, so both hold the same colours.
    g_DocListColors = FrameListColors->GetColors();
    g_DocListColors.Write(*g_MemOptions);
    SetModalResult(mrOk);
}
