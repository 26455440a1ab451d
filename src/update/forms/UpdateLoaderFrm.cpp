/*
 * Shows the state of an update loader and lets the user steer it. While the window is open, the
 * loader's events and a timer lead to the same refresh: `UpdateView` decides whether a download is
 * running, `Timer1Timer` fills in texts and progress, and `UpdateButtons` offers the steps that
 * fit the status. The form keeps no state of the run itself but asks the loader each time, so it
 * can be refreshed at any moment. `ShowModal` borrows the loader's event handlers and gives them
 * back at the end.
 */
#include "update/forms/UpdateLoaderFrm.h"

#include "Common/localization/Localization.h"
#include "CustomForms/FormLayout.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Widgets.h"
#include "update/loader/UpdateLoader.h"

#include <QFileDialog>
#include <QProgressBar>
#include <QPushButton>

// Of 20 changed files the first 15 are named, followed by a line with an ellipsis. No files give
// an empty text and not a lone line break, so callers can join it between two sentences.
QString ChangedFilesText(const TUpdateLoader& loader)
{
    constexpr int mostNames = 15;
    QStringList names;
    loader.GetChangedFiles(&names);
    if (names.size() > mostNames)
        names = names.first(mostNames) << "…";
    return names.isEmpty() ? QString() : names.join(u'\n') + u'\n';
}

TUpdateLoaderFrm::TUpdateLoaderFrm(TUpdateLoader& loader)
    : TCustomSearchForm(QApplication::activeWindow()), FLoader(loader), Label(MakeLabel(this, "Label")),
      ProgressBar1(Make<QProgressBar>(this, "ProgressBar1")), Label1(MakeLabel(this, "Label1")),
      BtnRestart(MakeButton(this, "BtnRestart", "Перезапустити зараз", [this] { BtnRestartClick(); })),
      BtnLoad(
          MakeButton(this, "BtnLoad", "Загрузить", [this] { FLoader.Start(false, FLoader.GetRun().KeepLog, this); })),
      BtnOldVersions(MakeButton(this, "BtnOldVersions", "Завантажити стару...",
                                [this] { FLoader.ChooseOlderVersion(true, this); })),
      BtnRetry(MakeButton(this, "BtnRetry", "Повтор", [this] { BtnRetryClick(); })),
      BtnCancel(MakeResultButton("BtnCancel", "Відмова", mrCancel)),
      ButtonSaveLog(MakeButton(this, "ButtonSaveLog", {}, [this] { ButtonSaveLogClick(); })),
      Timer1(new TTimer(this, "Timer1", 250, [this] { Timer1Timer(); }))
{
    setObjectName("UpdateLoaderFrm");
    setWindowTitle("Оновлення");
    Label->setWordWrap(true);
    Label->setAlignment(Qt::AlignTop);
    SetWidthInChars(Label, 76);
    ProgressBar1->setTextVisible(false);
    Label1->setAlignment(Qt::AlignRight);
    ButtonSaveLog->setIcon(ThemeIcon("document-save"));
    ButtonSaveLog->setToolTip("Зберегти лог-файл");

    setLayout(Column({Label, Gap(), ProgressBar1, Label1,
                      Row({ButtonSaveLog, Spring(), BtnRestart, BtnLoad, BtnOldVersions, BtnRetry, BtnCancel})}));
    // The window follows its contents: it grows and shrinks as the text gets longer and buttons
    // come and go, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

int TUpdateLoaderFrm::ShowModal()
{
    // Wraps a handler that was already set: it runs first, and the view is refreshed afterwards.
    // The handler is captured by value, since the loader's field is overwritten with the wrapper.
    const auto thenUpdateView = [this](const TNotifyEvent& kept) {
        return [this, kept] {
            RunGuarded([&] { Notify(kept); });
            UpdateView();
        };
    };
    const CScopedValue checkDone(FLoader.OnCheckDone, thenUpdateView(FLoader.OnCheckDone));
    const CScopedValue finish(FLoader.OnFinish, thenUpdateView(FLoader.OnFinish));
    const CScopedValue error(FLoader.OnError, thenUpdateView(FLoader.OnError));
    // Declared last and so destroyed first: the run is cancelled while the form's handlers are
    // still in place, and only then do the former handlers return. In another order, a late event
    // would miss the form's handler.
    const CScopeExit cancel([this] { FLoader.CancelAndWait(false, false); });
    UpdateView();
    return TCustomSearchForm::ShowModal();
}

void TUpdateLoaderFrm::FormClose()
{
    // The order matters: the timer and the threads stop before the temporary folder that they work
    // with is deleted.
    Timer1->stop();
    FLoader.StopThreads();
    FLoader.DeleteTempFolder();
}

void TUpdateLoaderFrm::UpdateView()
{
    // A run that may fetch counts as downloading as soon as it has found changes; a check-only run
    // stops at the offer.
    const bool downloading = !FLoader.HasError() && (FLoader.GetStatus() == usDownloading ||
                                                     (FLoader.FoundChanges() && !FLoader.GetRun().CheckOnly));
    // Set before the texts are made, because `StatusText` asks the timer whether to add that the
    // files are being loaded.
    Timer1->SetEnabled(downloading);
    ProgressBar1->setVisible(downloading);
    Label1->setVisible(downloading);
    // Called directly as well, so that the texts are right when the timer is off.
    Timer1Timer();
    UpdateButtons();
}

void TUpdateLoaderFrm::Timer1Timer()
{
    const int64_t total = FLoader.GetTotalSize(), done = std::min(FLoader.GetDoneBytes(), total);
    // QProgressBar counts in int, so large totals are scaled down: 5,000,000,000 bytes give 2 + 1
    // = 3 and a maximum of 1,666,666,666. Below 2^31 bytes the scale is 1. A total of 0 makes the
    // range empty, which Qt shows as a busy bar.
    const int64_t scale = (total >> 31) + 1;
    ProgressBar1->setMaximum(static_cast<int>(total / scale));
    ProgressBar1->setValue(static_cast<int>(done / scale));
    Label1->setText(total > 0 ? Format("%.1f%%", 100.0 * done / total) : QString());
    Label->setText(FLoader.HasError() ? ErrorText() : StatusText());
}

void TUpdateLoaderFrm::UpdateButtons()
{
    const TUpdateStatus status = FLoader.GetStatus();
    const bool failed = FLoader.HasError();
    // Exactly when a check-only run has found something is there an offer: the load button then
    // appears and takes the focus.
    const bool offered = !failed && FLoader.GetRun().CheckOnly && FLoader.FoundChanges();
    const bool current = !failed && (status == usUpToDate || status == usNothingFetched);

    BtnRestart->setVisible(status == usFetched);
    // The shield icon tells that the files cannot be replaced with the rights the program has now.
    BtnRestart->setIcon(status == usFetched && !FLoader.CanReplaceFiles() ? ThemeIcon("security-high") : QIcon());
    BtnLoad->setVisible(offered);
    BtnOldVersions->setVisible(offered || current);
    BtnRetry->setVisible(failed);
    BtnCancel->setText(Localize(current || (!failed && status == usNoVersion) ? "Close" : "Cancel"));
    ButtonSaveLog->setVisible(failed || status == usNoVersion);
    // Enter takes the next step; left on the cancel button it would throw the download away.
    (status == usFetched ? BtnRestart : offered ? BtnLoad : failed ? BtnRetry : BtnCancel)->setFocus();
}

QString TUpdateLoaderFrm::ErrorText() const
{
    // Only a write error is blamed on the local disk; every other error is explained by the
    // connection.
    if (FLoader.GetError() == ueWrite)
        return Localize("Помилка запису файлу ") + FLoader.GetErrorText() + u'\n' +
               Localize("Закрийте програми, що можуть блокувати завантаження файлу та повторіть спробу.");
    return Localize("Помилка завантаження файлу ") + FLoader.GetErrorText() + u'\n' +
           Localize("Можливо проблеми з підключенням до інтернету.");
}

QString TUpdateLoaderFrm::StatusText() const
{
    // A run with a version folder was started for a version the user chose; without one it looks
    // for the newest. The first text belongs to the chosen version.
    const auto withVersion = [this](const char* ofChosenVersion, const char* ofNewestVersion) {
        return Localize(FLoader.GetRun().VersionFolder.isEmpty() ? ofNewestVersion : ofChosenVersion) +
               FLoader.GetFoundVersion();
    };
    switch (FLoader.GetStatus()) {
    case usNone:
        return Localize("З'єднання з сервером");
    case usOtherVersion:
        return withVersion("Обрано версію ", "Знайдено оновлення ");
    case usFilesChanged:
        return Localize("Деякі файли на вашому компьютері відсутні або змінені.") + u'\n' + ChangedFilesText(FLoader) +
               (Timer1->GetEnabled() ? Localize("Завантажуємо оригінальні файли.") : QString());
    case usNoVersion:
        return Localize("Помилка завантаження з серверу. Зачекайте та повторіть спробу.");
    case usDownloading:
        return withVersion("Завантужється версія ", "Завантужється оновлення ");
    case usFetched:
        return withVersion("Завантажено версію ", "Завантажено оновлену програму ") + u'\n' +
               Localize("Для того, щоб її встановити необхідно перезапустити програму.");
    // Covers `usUpToDate` and `usNothingFetched`, the states for which `UpdateButtons` turns the
    // cancel button into "Close".
    default:
        return Localize("Вже встановлено останню версію програми");
    }
}

void TUpdateLoaderFrm::BtnRetryClick()
{
    FLoader.Fetch();
    // Refreshes at once instead of waiting for the loader's next event.
    UpdateView();
}

void TUpdateLoaderFrm::BtnRestartClick()
{
    // When the restart does not come about, the window stays open with its buttons.
    if (!FLoader.Restart())
        return;
    SetModalResult(mrIgnore);
    // Posted, not called, so that the click and the modal loop can finish before the application
    // quits.
    PostGuarded(qApp, QApplication::quit);
}

void TUpdateLoaderFrm::ButtonSaveLogClick()
{
    QFileDialog dialog(this, "Зберегти лог-файл", QDir::homePath(), Localize("Text files (*.txt)"));
    dialog.setObjectName("SaveDialogLog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    // The UTF-8 byte order mark and the CRLF line ends let plain Windows editors show the Cyrillic
    // text properly.
    if (dialog.exec() == QDialog::Accepted)
        SaveFile(dialog.selectedFiles().value(0), "\xEF\xBB\xBF" + (FLoader.GetLog().join("\r\n") + "\r\n").toUtf8());
}
