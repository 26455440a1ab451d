/*
 * Gives the list tests a running program with contracts in its database and short ways to the
 * list's module, controls and rows; Shown() reads what is loaded, Run() loads first.
 */
#pragma once

#include "ListData.h"
#include "app/documents/list/MorvekFramDocuments.h"
#include "app/shell/modules/DocumentsModule.h"
#include "platform/mysql/DBQuery.h"
#include "support/grid/TestGrid.h"
#include "support/shell/RunningProgram.h"

/// The running program with the contracts of ListData.h.
class ContractList : public testing::Test {
protected:
    // The program is already running when the rows go in, so a test sees them only after Run().
    ContractList() { InsertListedContracts(); }

    CDocumentsModule& Module() const { return *Program.MainForm().FindModule<CDocumentsModule>(); }
    TFrameDocuments& Frame() const { return *Module().FrameDocuments; }
    template <class Component = QWidget>
    Component* Control(const QString& name) const
    {
        return Find<Component>(&Frame(), name);
    }

    QString Shown(const QString& field = "dc_id") const { return FieldTexts(*Frame().GetDataSet(), field); }
    QString Run(const QString& field = "dc_id")
    {
        Click(Control("ExecuteBtn"));
        return Shown(field);
    }

    CRunningProgram Program;
    // Refers into Program and must stay declared after it.
    CDialogs& Dialogs = Program.Dialogs;
};
