/*
 * Sets a parameter panel between two line edits in a form, so that focus can enter and leave it,
 * and records the names of the parameters it reports as changed. Tests that need visible widgets
 * call Show; the others build the panel directly.
 */
#pragma once

#include "support/input/Input.h"
#include "support/main/Testing.h"

#include "Frames/params/FramDataSetParams.h"
#include "params/CustomParamEditor.h"
#include "platform/runtime/StringList.h"

/// A panel in a form, between two other fields.
class CPanelFixture : public testing::Test {
protected:
    CPanelFixture()
    {
        auto* layout = new QVBoxLayout(&Form);
        for (QWidget* control : std::initializer_list<QWidget*>{&Before, &Panel, &After})
            layout->addWidget(control);
        Form.resize(600, 400);
        Panel.OnParamChange = [this](TFrameDataSetParams*, CCustomParamEditor* editor) { Changed += editor->Name; };
    }

    void Show(const QString& text)
    {
        Panel.RebuildAndInit(text);
        Activate(&Form);
    }

    // The result is dereferenced unchecked, so the name must exist in the current build.
    CCustomParamEditor& Editor(const QString& name) { return *Panel.Editors.FindByName(name); }
    QString Value(const QString& expression) { return VarToStr(Panel.Evaluate(expression)); }
    void Read(const TStringList& values, bool keepMissing = true) { Panel.ReadValues(&values, {}, keepMissing); }

    QStringList Written()
    {
        TStringList values;
        Panel.WriteValues(&values, {});
        return values.Lines();
    }

    // Declared first and so destroyed last: the other widgets are members, and must leave their
    // parent before it deletes its children.
    QWidget Form;
    QLineEdit Before{&Form};
    TFrameDataSetParams Panel{&Form};
    QLineEdit After{&Form};
    /// The parameters whose changes the panel has reported.
    QStringList Changed;
};
