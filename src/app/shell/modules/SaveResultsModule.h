#pragma once

#include "app/shell/MainCommand.h"
#include "app/shell/ShellModule.h"
#include "export/SaveGrid.h"

#include <map>

/// The command that saves the rows of the current tab's grid to a file.
class CSaveResultsModule : public CShellModule {
public:
    explicit CSaveResultsModule(TMorvekMainForm& mainForm);

    /// `writer` puts title lines above the table whenever that tab's grid is saved.
    void SetTitleWriter(MainTab tab, TSaveGridSetupEvent writer) { FTitleWriters[tab] = std::move(writer); }

private:
    bool HasRows() const;
    void SaveResults();

    std::map<MainTab, TSaveGridSetupEvent> FTitleWriters;
};
