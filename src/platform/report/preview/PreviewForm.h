#pragma once

#include <QDialog>

class QComboBox;
class QSpinBox;
class QToolBar;
class TfrxPagesView;
class TfrxReport;

/// The window that shows a prepared report, with the buttons that its `PreviewOptions` name.
class TfrxPreviewForm : public QDialog {
    Q_OBJECT

public:
    /// Raises when the report has no pages.
    TfrxPreviewForm(TfrxReport& report, QWidget* owner);

private:
    QAction* AddButton(const QString& name, const QString& caption, const QString& icon, std::function<void()> onClick,
                       const QKeySequence& key = {});
    void AddOutputButtons();
    void AddExportMenu();
    void AddZoomControls();
    void AddNavigator();
    void ShowState();
    void Save();

    TfrxReport& FReport;
    QToolBar* const FToolBar;
    TfrxPagesView* const FView;
    QComboBox* FZoomCombo = nullptr;
    QSpinBox* FPageEdit = nullptr;
    QList<QAction*> FBackActions, FForwardActions;
};
