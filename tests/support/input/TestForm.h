/*
 * Stacks the controls under test between two line edits, so that focus has somewhere to come from
 * and go to, and counts clicks of the default button, so that a test can tell whether a key
 * reached the dialog.
 */
#pragma once

#include "support/input/Input.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

/// A dialog for trying out controls: a field, then whatever the test adds, then a field and the default button.
class CTestForm : public QDialog {
public:
    CTestForm()
    {
        for (QWidget* control : std::initializer_list<QWidget*>{Before, After, Ok})
            FColumn->addWidget(control);
        Ok->setDefault(true);
        connect(Ok, &QPushButton::clicked, this, [this] { ++OkClicks; });
    }

    template <class Control, class... Arguments>
    Control* Add(Arguments&&... arguments)
    {
        auto* control = new Control(this, std::forward<Arguments>(arguments)...);
        FColumn->insertWidget(FColumn->indexOf(After), control);
        // FLast starts as Before: adding A and then B gives the Tab order Before, A, B, After.
        setTabOrder(std::exchange(FLast, control), control);
        control->show();
        return control;
    }

    QLineEdit* const Before = new QLineEdit(this);
    QLineEdit* const After = new QLineEdit(this);
    QPushButton* const Ok = new QPushButton("OK", this);
    int OkClicks = 0;

private:
    QVBoxLayout* FColumn = new QVBoxLayout(this);
    QWidget* FLast = Before;
};
