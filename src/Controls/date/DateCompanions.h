#pragma once

#include <QCheckBox>

class TDateExt;

/// The box at the left of a date edit that shows and switches its `Checked`. The arrow keys lead into and out of it.
class TDateExtCheckBox : public QCheckBox {
public:
    explicit TDateExtCheckBox(TDateExt* edit);
    QSize sizeHint() const override;

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint& point) const override { return rect().contains(point); }
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool HandleKey(QKeyEvent& key);

    TDateExt* FEdit;
};

/// The button at the right of a date edit that opens its calendar.
class TDateExtComboButton : public QWidget {
public:
    explicit TDateExtComboButton(TDateExt* edit);
    QSize sizeHint() const override { return {18, 18}; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void paintEvent(QPaintEvent* event) override;

private:
    TDateExt* FEdit;
};
