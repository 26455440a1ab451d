/*
 * Applies arbitrary text as a localization to one small form that is kept between runs, while the
 * manager is new in each. The text goes in twice: first where an exception would escape, then with
 * internal errors raised and caught.
 */
#include "Common/localization/LocalizationManager.h"
#include "Common/text/Codepages.h"
#include "platform/runtime/Exception.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QPushButton>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Widgets need an application object first, and it refers to argc for as long as it lives.
    static QApplication application(*argc, *argv);
    return 0;
}

/// Any text can be applied to a form, and raises only when the manager is told to be strict.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QDialog form;
    [[maybe_unused]] static const auto* button = Make<QPushButton>(&form, "Button");
    static auto* combo = Make<QComboBox>(&form, "Combo");
    combo->clear();
    combo->addItems({"a", "b"});

    const QString text = str_TryFromUtf8(QByteArrayView(data, size), true);
    TLocalizationManager manager;
    manager.LocalizeWindow(&form, LocalizeEventPriorityNormal, "Form", {});
    manager.SetLocalizationFromString(UkrainianLcid, text);
    try {
        manager.RaiseInternalErrors = true;
        manager.SetLocalizationFromString(UkrainianLcid, text);
    } catch (const Exception&) {
    }
    return 0;
}
