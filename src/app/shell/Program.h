#pragma once

#include "app/shell/Appearance.h"
#include "platform/ui/FontDatabaseLoader.h"
#include "platform/ui/Guard.h"

#include <memory>
#include <optional>

class TDBDM;
class TMorvekMainForm;

/// What lives for one run of the program: the options, the data module and the main window.
class CProgram {
public:
    CProgram();
    ~CProgram();

    /// Shows the main window, which asks for a login from the event loop. False when the installation is damaged;
    /// the user has been told.
    bool Start();
    TMorvekMainForm& GetMainForm() const { return *FMainForm; }

private:
    /// First, so that the fonts are known by the time the main window measures its first text.
    CFontDatabaseLoader FFontDatabase;
    TExceptionHandler FPreviousHandler;
    std::unique_ptr<TDBDM> FDataModule;
    std::unique_ptr<TMorvekMainForm> FMainForm;
    /// From the start; its thread ends before anything else goes.
    std::optional<CLargeLogoDecoder> FLargeLogo;
};
