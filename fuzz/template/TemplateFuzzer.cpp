/*
 * Loads arbitrary bytes as a report template, prepares the report and writes its pages if that
 * succeeds. One report object serves all runs, so each load meets whatever the previous one left
 * in it. Message boxes are removed from its script, and a progress handler bounds the work.
 */
#include "platform/report/ObjectList.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateXml.h"
#include "platform/runtime/Stream.h"
#include "reports/PictureIntegration.h"

#include <QImageReader>

namespace {

constexpr int StepsAllowed = 60;

TfrxReport& Report()
{
    static auto* report = [] {
        auto* made = new TfrxReport;
        made->ShowProgress = false;
        made->EngineOptions.SilentMode = simSilent;
        // Nobody is there to close a message box.
        made->Script.Remove(made->Script.Find("ShowMessage"));
        made->Script.Remove(made->Script.Find("MessageDlg"));
        return made;
    }();
    return *report;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static auto* application = new QApplication(*argc, *argv);
    static const TfrxRichObject richText;
    RegisterReportPictures();
    // Qt counts this limit in megabytes and rejects an image that needs more.
    QImageReader::setAllocationLimit(16);
    return application ? 0 : 1;
}

/// Reads the template, lays it out for a while, and saves the pages.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TfrxReport& report = Report();
    // The counter belongs to the closure, so replacing the handler starts each input at zero; the
    // 61st progress call throws.
    report.OnProgress = [steps = 0]() mutable {
        if (++steps > StepsAllowed)
            throw EAbort();
    };
    try {
        TMemoryStream stream(QByteArrayView(data, size).toByteArray());
        report.LoadFromStream(stream);
        if (report.PrepareReport())
            WritePreparedPages(report.PreviewPages);
    } catch (const Exception&) {
    }
    return 0;
}
