#include "app/shell/window/MainStatusBar.h"

TMainStatusBar::TMainStatusBar(QWidget* parent)
    : QStatusBar(parent), FPanels{MakeLabel(this, "SessionPanel"), MakeLabel(this, "FoundPanel"),
                                  MakeLabel(this, "CurrentValuePanel")}
{
    setObjectName("StatusBar");
    SetMinimumWidthInChars(FPanels[spFound], 20);
    // No text may widen the window.
    FPanels[spSession]->setMinimumWidth(1);
    FPanels[spCurrentValue]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    for (QLabel* panel : FPanels) {
        panel->setContentsMargins(6, 0, 6, 0);
        addWidget(panel, panel == FPanels.back() ? 1 : 0);
        if (panel == FPanels.back())
            break;
        auto* line = new QFrame(this);
        line->setFrameStyle(QFrame::VLine | QFrame::Plain);
        line->setForegroundRole(QPalette::Mid);
        addWidget(line);
        FAsideOfHint.push_back(panel);
        FAsideOfHint.push_back(line);
    }
}

void TMainStatusBar::SetText(TStatusPanel panel, const QString& text)
{
    constexpr int widerThanAnyScreen = 600;
    const QString line = text.left(widerThanAnyScreen).replace("\r\n", " ").replace('\n', ' ');
    if (panel == spCurrentValue)
        FCurrentValue = line;
    FPanels[panel]->setText(line);
}

void TMainStatusBar::ShowHint(const QString& hint)
{
    // A hint has the whole bar, so that it reads whole on a narrow window too; the other panels come back after it.
    for (QWidget* aside : FAsideOfHint)
        aside->setHidden(!hint.isEmpty());
    FPanels[spCurrentValue]->setText(hint.isEmpty() ? FCurrentValue : hint);
}
