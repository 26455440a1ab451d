#include "params/SqlScanner.h"
#include "params/editors/ChoiceList.h"
#include "params/editors/PeriodKinds.h"
#include "params/editors/RowCount.h"
#include "platform/runtime/Exception.h"

/// Any text is scanned, and each attribute read in every way that an editor would, or refused with a message.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        for (const CScannedParam& param : ScanSqlText(QString::fromUtf8(QByteArrayView(data, size)), 0x422).Params) {
            for (const auto& [key, value] : param.Description) {
                CRowCount::Parse(value);
                KindOfPeriod(CPeriod::Parse(value));
                const CChoiceList list = ParseChoiceList(value, GetParamDataType(param.Description));
                if (list.Values.isEmpty() || list.Values.size() != list.Captions.size())
                    std::abort();
            }
        }
    } catch (const Exception&) {
    }
    return 0;
}
