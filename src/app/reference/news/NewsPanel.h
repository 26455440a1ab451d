#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class TNewsTextView;

/// One item of the feed: its date and as much of its text as fits. The panel shrinks to a short text. Tab reaches it,
/// and Enter or Space opens it as a click on its date does.
class TNewsPanel : public QFrame {
public:
    /// Of a panel whose text fills it.
    static constexpr int FullHeight = 145;

    /// `number`, from 1, ends the names of the panel and its parts.
    TNewsPanel(QWidget* parent, int number);

    void ShowItem(int nl_id);
    void ShowReadState(bool read);

    /// The operator wants to see the whole item.
    std::function<void()> OnOpen;
    /// The entry of the feed that is shown; -1 for none.
    int Tag = -1;

    QLabel* const TimeLabel;
    TNewsTextView* const TextView;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FitToText();

    QLabel* const MorePanel;
};
