#pragma once

#include "CustomForms/FormLayout.h"
#include "CustomForms/FormPlacement.h"
#include "CustomForms/ModalResult.h"

#include <QDialog>

/// The base of every form: modal results, translation, and a placement kept in the operator's options.
/// All its virtual hooks run under the exception guard. A form that keeps its placement needs `Q_OBJECT`,
/// since its class name is its section.
///
/// Enter clicks the focused button, else the one marked with `setDefault(true)`; no button is default by itself.
class TBaseForm : public QDialog {
    Q_OBJECT

public:
    explicit TBaseForm(QWidget* owner = nullptr);
    ~TBaseForm() override;

    /// Shows the form until it is closed and returns its modal result.
    int ShowModal();
    /// Closes the form with that result, unless FormCloseQuery refuses. `mrNone` leaves it open.
    void SetModalResult(int result);
    int GetModalResult() const { return result(); }
    bool IsShownModally() const { return FShownModally; }

    /// Switching it on reads the placement at once; call it right after construction.
    void SetPlacementSaving(bool on);
    /// The class name without its leading "T".
    virtual QString GetOptionsSection() const;
    virtual void SaveState();
    virtual void RestoreState();

    /// Lets FormKeyDown see every key before the focused control does.
    void SetKeyPreview(bool on);
    /// A button that closes the form with that result.
    QPushButton* MakeResultButton(const QString& name, const QString& caption, int modalResult);

    /// Runs from the event loop each time the form has appeared.
    std::function<void()> OnAfterShow;

    void setVisible(bool visible) override;
    void done(int modalResult) override;
    void accept() override;
    void reject() override;

protected:
    /// Just before the form appears, after its placement was read.
    virtual void FormShow() {}
    /// False keeps the form open. GetModalResult() tells how it is being closed.
    virtual bool FormCloseQuery() { return true; }
    /// The form is about to close and is still on the screen.
    virtual void FormClose() {}
    /// True consumes the key. Needs SetKeyPreview(true).
    virtual bool FormKeyDown(QKeyEvent& key);

    virtual void WritePlacement();
    virtual void ReadPlacement();
    /// For state beyond the window's bounds, such as splitters and grid columns.
    virtual void WriteLayout() {}
    virtual void ReadLayout() {}
    /// A text that changes whenever WriteLayout would write something else.
    virtual QString GetLayoutSnapshot() const { return {}; }
    /// The owner, when it is a form that is being shown modally.
    virtual TBaseForm* GetModalOwnerForm() const;

    /// Sees each entry of the form's language section first; true means that it was handled.
    virtual bool LocalizeItem(const QString& key, const QString& value, const QString& hint);
    virtual void AfterLocalize() {}
    /// A form that makes its controls only after it has appeared says when they are there; it is localized then,
    /// through LocalizeWhenReady(), and not as it first appears.
    virtual bool IsReadyToLocalize() const { return true; }
    /// Localizes the form unless that has been done.
    void LocalizeWhenReady();

    /// The sizes of a form that can be resized, cut to what the screen holds.
    void SetFormSize(QSize initial, QSize minimum = {});
    /// Fits the form and moves it wholly onto the desktop, its frame included once that is known; also for a form
    /// that makes its controls after it has appeared.
    void KeepOnDesktop();

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PrepareToShow();
    void PlaceByKnownFrame();
    /// Shrinks a form that the desktop cannot hold, as far as its controls allow; a card's content scrolls.
    void FitToDesktop();
    void PrepareToHide();
    void LocalizeForm();
    bool SavesPlacement() const;
    void WritePlacementIfDue();
    void RememberPlacement();
    CFormPlacement StartingPlacement();
    void WriteBounds(const QString& section);
    bool IsLeftOnThisDesktop(const QString& section) const;

    TPlacementMode FPlacementMode = pmOff;
    CFormPlacement FPlacementRead;
    QString FLayoutRead;
    QString FSectionRead;
    QObject* FKeyPreview = nullptr;
    bool FShownModally = false;
    bool FLocalized = false;
    bool FFrameAwaited = false;
    int FFrameTimer = 0;
    int FFrameAsked = 0;
};
