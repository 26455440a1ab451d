#pragma once

#include "Controls/common/ReadOnlyColors.h"
#include "Controls/edits/CustomEdit.h"
#include "platform/runtime/Set.h"

#include <QToolButton>

class QMenu;

enum TFileDialogType { fdtOpen, fdtSave, fdtOpenPicture, fdtSavePicture, fdtFolder };

enum TOpenOption { ofHideReadOnly, ofEnableSizing, ofOverwritePrompt, ofFileMustExist, ofAllowMultiSelect };
using TOpenOptions = TSet<TOpenOption>;

enum TEditFilenameOption {
    efoTextReadOnly, ///< no typing, but the dialog works
    efoShowHistory,
    efoAutoHint, ///< a name that is cut off is shown as a hint
};
using TEditFilenameOptions = TSet<TEditFilenameOption>;

/// A small button with a drop-down arrow.
class TDropDownSpeedButton : public QToolButton {
public:
    explicit TDropDownSpeedButton(QWidget* parent) : QToolButton(parent) { setArrowType(Qt::DownArrow); }
};

/// A field for the name of a file or folder, with a button for the dialog (Alt+Down) and one for earlier names (F4).
class TEditFilename : public TCustomEdit, public CReadOnlyColors {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)

public:
    explicit TEditFilename(QWidget* parent = nullptr, const QString& name = {});

    void SetText(const QString& newText) { AssignText(newText); }
    /// A read-only field has no buttons.
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    TEditFilenameOptions GetOptions() const { return FOptions; }
    void SetOptions(TEditFilenameOptions options);
    bool GetTextReadOnly() const { return FOptions.Contains(efoTextReadOnly); }
    void SetTextReadOnly(bool on) { SetOptions(on ? FOptions + efoTextReadOnly : FOptions - efoTextReadOnly); }

    /// Newest first. It holds one name more than the menu shows, since the menu leaves out the current text.
    const QStringList& GetHistory() const { return FHistory; }
    void SetHistory(const QStringList& history);
    void ClearHistory() { SetHistory({}); }
    void AddToHistory(const QString& name);
    int GetMaxHistoryLines() const { return FMaxHistoryLines; }
    void SetMaxHistoryLines(int count);

    /// Whether the dialog was confirmed.
    bool ShowDialog();

    void DoEnter() override;
    bool DoExit() override;

    TFileDialogType DialogType = fdtOpen;
    QString DialogTitle;
    /// For a text that names no folder.
    QString DialogInitialDir;
    QString DialogFilter;
    TOpenOptions DialogOptions{ofHideReadOnly, ofEnableSizing};
    /// After every change of the text, and when the same name is chosen again.
    TNotifyEvent OnChange;
    /// On every repaint, which is how a scrolled text shows itself.
    TNotifyEvent OnScroll;

protected:
    bool HandleKey(QKeyEvent& key) override;
    bool WantsTextHint() const override { return FOptions.Contains(efoAutoHint); }
    bool LooksReadOnly() const override { return isReadOnly() || !isEnabled(); }
    void UpdateColor() override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void UpdateReadOnly();
    void UpdateButtons();
    void DialogButtonClick();
    std::optional<QString> AskForFolder();
    std::optional<QString> AskForFiles();
    QStringList OtherNames() const;
    /// The first entry that is the name, whatever the letter case; -1 when there is none.
    qsizetype IndexOfName(const QString& name) const;
    void RecreateMenu();
    void MenuButtonClick();
    void MenuItemClick(const QString& name);

    TEditFilenameOptions FOptions{efoAutoHint};
    QStringList FHistory;
    QToolButton* FDialogButton;
    TDropDownSpeedButton* FHistoryButton;
    QMenu* FMenu;
    int FMaxHistoryLines = 8;
    bool FReadOnly = false;
};
