#pragma once

#include <QObject>
#include <vector>

class QToolBar;
class QToolButton;

/// Fits a tool bar's buttons into its width, so that no command has to be looked for behind the extension button:
/// while the whole bar does not fit, the buttons show their icons alone, and smaller ones if need be. The tool tip
/// still names each command.
class CToolBarFit : public QObject {
public:
    /// `iconSize` is the size of the icons where there is room for them.
    CToolBarFit(QToolBar* toolBar, int iconSize);

    /// The button shows its caption beside its icon for as long as there is room.
    void Add(QToolButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// From the roomiest to the narrowest.
    enum TFit { tfCaptions, tfIcons, tfSmallIcons };

    struct CCaptioned {
        QToolButton* Button;
        /// What the caption adds to the button's width.
        int Width;
    };

    void Fit();
    /// What the bar would need in each way, from what it needs now.
    std::vector<int> NeededWidths() const;
    void Apply(TFit fit);

    QToolBar* const FToolBar;
    const int FIconSize;
    std::vector<CCaptioned> FButtons;
    TFit FFit = tfCaptions;
};
