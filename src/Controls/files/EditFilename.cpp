/*
 * A line edit carries two buttons over its right edge and gets its name by typing, from a dialog
 * or from a menu of earlier names. The constructor ties `textChanged` to a refresh of the buttons
 * followed by `OnChange`; the paths that accept the name already there fire `OnChange` themselves.
 * `FHistory` is searched without regard to letter case and replaced through `SetHistory`, which
 * keeps the history button in step. Names join it on Enter, on entering and leaving the field, and
 * on a new choice in the dialog.
 */
#include "Controls/files/EditFilename.h"

#include "Controls/files/FileNameRoutines.h"
#include "Controls/files/FolderDialog.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QFileDialog>
#include <QMenu>

namespace {

constexpr int ButtonWidth = 20;

} // namespace

TEditFilename::TEditFilename(QWidget* parent, const QString& name)
    : TCustomEdit(parent, name), FDialogButton(Make<QToolButton>(this, "DialogButton")),
      FHistoryButton(Make<TDropDownSpeedButton>(this, "HistoryButton")), FMenu(Make<QMenu>(this, "HistoryMenu"))
{
    FDialogButton->setText("…");
    for (QToolButton* button : {FDialogButton, static_cast<QToolButton*>(FHistoryButton)}) {
        // Child widgets inherit the I-beam of the line edit unless they have a cursor of their
        // own, and without a focus policy a click on them leaves the focus alone.
        button->setCursor(Qt::ArrowCursor);
        button->setFocusPolicy(Qt::NoFocus);
    }
    ConnectGuarded(FDialogButton, &QToolButton::clicked, this, [this] { DialogButtonClick(); });
    ConnectGuarded(FHistoryButton, &QToolButton::clicked, this, [this] { MenuButtonClick(); });
    ConnectGuarded(this, &QLineEdit::textChanged, this, [this] {
        UpdateButtons();
        Notify(OnChange);
    });
    UpdateButtons();
}

void TEditFilename::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    UpdateReadOnly();
}

void TEditFilename::SetOptions(TEditFilenameOptions options)
{
    FOptions = options;
    UpdateReadOnly();
}

void TEditFilename::UpdateReadOnly()
{
    // This must precede `UpdateColor`, because `LooksReadOnly` asks the widget's own flag.
    // `efoTextReadOnly` blocks typing only, while `FReadOnly` also hides the buttons.
    setReadOnly(FReadOnly || GetTextReadOnly());
    UpdateColor();
    UpdateButtons();
}

void TEditFilename::UpdateColor()
{
    SetControlColor(this, GetColor());
}

void TEditFilename::UpdateButtons()
{
    FDialogButton->setVisible(!FReadOnly);
    FHistoryButton->setVisible(!FReadOnly && FOptions.Contains(efoShowHistory));
    // A single entry equal to the text would give an empty menu: with "a.txt" in the history and
    // "A.TXT" in the field the button is disabled.
    FHistoryButton->setEnabled(FHistory.size() > 1 || (FHistory.size() == 1 && !SameText(FHistory[0], text())));
    int used = 0;
    for (QToolButton* button : {FDialogButton, static_cast<QToolButton*>(FHistoryButton)}) {
        // `isVisible` would be false until the window is shown, and the layout would come out
        // empty. In a field 200 wide the dialog button lands at 200 - 20 - 1 = 179 and the history
        // button at 159, with a right margin of 40.
        if (!button->isHidden()) {
            used += ButtonWidth;
            button->setGeometry(width() - used - 1, 1, ButtonWidth, height() - 2);
        }
    }
    if (textMargins().right() != used)
        setTextMargins(0, 0, used, 0);
}

void TEditFilename::SetHistory(const QStringList& history)
{
    FHistory = history;
    UpdateButtons();
}

void TEditFilename::AddToHistory(const QString& name)
{
    if (name.isEmpty())
        return;
    QStringList history = FHistory;
    // The old entry goes first, so a name never appears twice this way and takes its latest
    // spelling: adding "a" to {"b", "A"} gives {"a", "b"}.
    if (const qsizetype same = IndexOfName(name); same >= 0)
        history.removeAt(same);
    history.prepend(name);
    SetHistory(history.mid(0, FMaxHistoryLines + 1));
}

void TEditFilename::SetMaxHistoryLines(int count)
{
    // A negative count becomes 0, and even then one name is kept, though the menu shows none.
    FMaxHistoryLines = std::max(0, count);
    SetHistory(FHistory.mid(0, FMaxHistoryLines + 1));
}

QStringList TEditFilename::OtherNames() const
{
    QStringList names = FHistory;
    // Filtering comes before the cut; the other way round, the current text would use up one of
    // the places in the menu.
    names.removeIf([this](const QString& entry) { return SameText(entry, text()); });
    return names.mid(0, FMaxHistoryLines);
}

void TEditFilename::RecreateMenu()
{
    FMenu->clear();
    for (const QString& name : OtherNames()) {
        // A single "&" would mark a shortcut letter in the menu. The handler keeps its own copy of
        // the unescaped name, since the list is gone by the time an item is picked.
        const QAction* item = FMenu->addAction(QString(name).replace(u'&', "&&"));
        ConnectGuarded(item, &QAction::triggered, this, [this, name] { MenuItemClick(name); });
    }
}

void TEditFilename::MenuButtonClick()
{
    setFocus();
    RecreateMenu();
    // F4 gets here even when the history button is disabled, so the menu can turn out empty.
    if (FMenu->isEmpty())
        return;
    // Or the click that closes the menu would open it again.
    FMenu->setAttribute(Qt::WA_NoMouseReplay);
    FMenu->popup(DropDownPosition(this, FMenu->sizeHint()));
}

void TEditFilename::MenuItemClick(const QString& name)
{
    // Read before `SetText` replaces it. With history {"c", "b", "a"} and "b" in the field,
    // picking "a" leaves {"b", "c", "a"}: the old text moves up, the picked name keeps its rank.
    const QString before = text();
    if (SameText(name, before))
        Notify(OnChange);
    else
        SetText(name);
    // The name that was there goes to the top as the history spells it.
    if (const qsizetype same = IndexOfName(before); same > 0) {
        QStringList history = FHistory;
        history.move(same, 0);
        SetHistory(history);
    }
}

qsizetype TEditFilename::IndexOfName(const QString& name) const
{
    const auto same = std::ranges::find_if(FHistory, [&](const QString& entry) { return SameText(entry, name); });
    return same == FHistory.end() ? -1 : same - FHistory.begin();
}

void TEditFilename::DialogButtonClick()
{
    setFocus();
    ShowDialog();
}

bool TEditFilename::ShowDialog()
{
    const std::optional<QString> chosen = DialogType == fdtFolder ? AskForFolder() : AskForFiles();
    if (!chosen)
        return false;
    // An exact comparison, so a choice that differs only in letter case still replaces the text.
    if (*chosen == text()) {
        Notify(OnChange);
    } else {
        // The history comes first, so that a handler of the text change already finds the new name
        // in it.
        AddToHistory(*chosen);
        SetText(*chosen);
    }
    return true;
}

std::optional<QString> TEditFilename::AskForFolder()
{
    TFolderDialog dialog;
    // No mask is appended here, as the result has to remain a folder.
    dialog.Path = FileNameValidate(text(), false);
    if (dialog.Path.isEmpty())
        dialog.Path = DialogInitialDir;
    return dialog.Execute(this) ? std::optional(dialog.Path) : std::nullopt;
}

std::optional<QString> TEditFilename::AskForFiles()
{
    const QString name = Trim(FileNameValidate(text(), true, ExtractFileMaskFromFilter(DialogFilter, 0)));
    const QString folder = ExtractFilePath(name);
    const bool saving = DialogType == fdtSave || DialogType == fdtSavePicture;
    const bool several = !saving && DialogOptions.Contains(ofAllowMultiSelect);

    QFileDialog dialog(this, DialogTitle, folder.isEmpty() ? DialogInitialDir : folder);
    dialog.setObjectName("FileDialog");
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !DialogOptions.Contains(ofOverwritePrompt));
    // With neither option the mode stays at Qt's default, which accepts a name that does not
    // exist.
    if (several)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else if (DialogOptions.Contains(ofFileMustExist))
        dialog.setFileMode(QFileDialog::ExistingFile);
    // When no filter suits the extension, a negative index is raised to 0, the first filter.
    if (!DialogFilter.isEmpty())
        ApplyDialogFilter(dialog, DialogFilter, std::max(0, GetFilterIndexByFileExt(DialogFilter, name)));
    // A mask is the filter's business: the dialog would take it for a name.
    if (!name.contains(u'*'))
        dialog.selectFile(ExtractFileName(name));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    const QStringList files = dialog.selectedFiles();
    // With multiple selection even one file is quoted, and two become "a.txt","b.txt" with the
    // quotes in the text. The file that is already the bare text stays unquoted, so `ShowDialog`
    // recognises it as unchanged. On the next call `FileNameValidate` picks the first quoted name.
    return several && files != QStringList{text()} ? u'"' + files.join("\",\"") + u'"' : files.value(0);
}

bool TEditFilename::HandleKey(QKeyEvent& key)
{
    const bool plain = !ShiftStateOf(key);
    // Enter is recorded but not consumed: unless a later branch applies, the result is false.
    if (IsEnterKey(key) && plain)
        AddToHistory(text());
    if (IsAltDown(key) && !FReadOnly)
        DialogButtonClick();
    else if (key.key() == Qt::Key_F4 && plain && !FHistoryButton->isHidden())
        MenuButtonClick();
    else
        return false;
    return true;
}

void TEditFilename::DoEnter()
{
    // Keeps a name that was set from code before the user overwrites it.
    AddToHistory(text());
    TCustomEdit::DoEnter();
}

bool TEditFilename::DoExit()
{
    AddToHistory(text());
    return TCustomEdit::DoExit();
}

void TEditFilename::changeEvent(QEvent* event)
{
    TCustomEdit::changeEvent(event);
    // `LooksReadOnly` counts a disabled field as read-only, so the colour depends on this state
    // too.
    if (event->type() == QEvent::EnabledChange)
        UpdateColor();
}

void TEditFilename::resizeEvent(QResizeEvent* event)
{
    TCustomEdit::resizeEvent(event);
    // The buttons are placed by hand from the width and height, not by a layout.
    UpdateButtons();
}

void TEditFilename::paintEvent(QPaintEvent* event)
{
    // Runs before the text is drawn; a handler that makes this field repaint brings itself back
    // here.
    RunGuarded([this] { Notify(OnScroll); });
    TCustomEdit::paintEvent(event);
}
