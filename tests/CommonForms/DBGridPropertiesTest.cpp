/*
 * Drives the column dialog as a user would, with clicks and keys, and then reads the result from
 * the column collection. The fixture holds four columns, and one form serves all openings within a
 * test. An answer runs while the dialog is open, so checks inside it see the dialog's state and
 * checks after it see what was applied.
 */
#include "CommonForms/DBGridPropertiesFrm.h"
#include "platform/ui/MessageBox.h"
#include "support/forms/Dialogs.h"
#include "support/grid/TestGrid.h"

#include <QListWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>

namespace {

class ColumnsDialog : public testing::Test {
protected:
    /// "id" has no title and is hidden, "c" has one and is hidden.
    ColumnsDialog()
    {
        for (const QString name : {"a", "id", "b", "c"}) {
            TColumn* column = Columns.Add();
            column->SetFieldName(name);
            column->SetVisible(name == "a" || name == "b");
            if (name != "id")
                column->GetTitle()->SetCaption("Назва " + name);
        }
    }

    int Edit(bool namesMode, const std::function<void()>& answer)
    {
        // The answer has to be registered before EditColumns opens the dialog, because that call
        // returns only once the dialog is closed.
        Dialogs.Expect<TDBGridPropertiesForm>([answer](TDBGridPropertiesForm&) { answer(); });
        return Form.EditColumns(&Columns, namesMode);
    }

    void Select(int row) { Click(List, List->visualItemRect(List->item(row)).center()); }
    QString Status() const { return Find<QStatusBar>(&Form, "StatusBar")->currentMessage(); }
    bool Enabled(const char* button) const { return Find(&Form, button)->isEnabled(); }

    CDialogs Dialogs;
    TDBGridColumns Columns;
    TDBGridPropertiesForm Form;
    // Initialised from Form, so it must be declared after it.
    QListWidget* const List = Find<QListWidget>(&Form, "CheckListBox");
};

} // namespace

TEST_F(ColumnsDialog, ShowsHidesAndReordersOnlyOnOk)
{
    const auto rearrange = [&](const char* closingButton) {
        return Edit(false, [&] {
            // The list leaves out "id", which has no title: three rows, two of them ticked. Row 2
            // is "c", the last, so it cannot move down.
            EXPECT_EQ(Status(), "Відмічено: 2/3");
            Select(2);
            EXPECT_FALSE(Enabled("DownButton"));
            Press(List, Qt::Key_Space);
            EXPECT_EQ(Status(), "Відмічено: 3/3");
            ClickButton(Form, "UpButton");
            ClickButton(Form, "UpButton");
            EXPECT_FALSE(Enabled("UpButton"));
            ClickButton(Form, closingButton);
        });
    };
    EXPECT_EQ(rearrange("CancelBtn"), mrCancel);
    // Accepting without a change after the cancelled run shows that the reused form kept none of
    // the discarded edits.
    Edit(false, [&] { ClickButton(Form, "OkBtn"); });
    EXPECT_EQ(VisibleFields(Columns), "a,b");
    EXPECT_EQ(Columns.GetColumn(1)->GetFieldName(), "id");

    EXPECT_EQ(rearrange("OkBtn"), mrOk);
    EXPECT_EQ(VisibleFields(Columns), "c,a,b");
    // The unlisted "id" ends up behind the three listed columns.
    EXPECT_EQ(Columns.GetColumn(3)->GetFieldName(), "id");
}

TEST_F(ColumnsDialog, AsksBeforeShowingAnUnnamedField)
{
    Edit(true, [&] {
        Select(1);
        Press(List, Qt::Key_Space);
        // Answering No leaves the dialog open with its edits, so "id" can still be moved down to
        // row 2 and named.
        Dialogs.ExpectMessage("Ввімкнено стовпчики з неіменованими полями.\nПродовжувати?", IDNO);
        ClickButton(Form, "OkBtn");
        ClickButton(Form, "DownButton");

        auto* tabs = Find<QTabBar>(&Form, "TabControl");
        Click(tabs, tabs->tabRect(1).center());
        EXPECT_EQ(Status(), "Змінено: 3/4");
        auto* names = Find<QTableWidget>(&Form, "CaptionGrid");
        // The grid still has "id" in row 1 although the list now shows it in row 2. The line break
        // ends the edit, and the new name reaches the list row.
        Click(names, names->visualItemRect(names->item(1, 0)).center());
        Type(names, "Код\n");
        EXPECT_EQ(Status(), "Змінено: 4/4");
        EXPECT_EQ(List->item(2)->text(), "Код");
        KeepPicture(&Form, "columns-dialog-names");
        Click(tabs, tabs->tabRect(0).center());
        KeepPicture(&Form, "columns-dialog");
        // With "id" named, OK asks nothing this time.
        ClickButton(Form, "OkBtn");
    });
    EXPECT_EQ(VisibleFields(Columns), "a,b,id");
    EXPECT_EQ(Columns.GetColumn(2)->GetTitle()->GetCaption(), "Код");
}
