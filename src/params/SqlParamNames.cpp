#include "params/SqlParamNames.h"

#include "params/SqlScanner.h"
#include "platform/runtime/StringList.h"

void GetDataSetParamNames(TStringList& names, const QString& text)
{
    names.Clear();
    for (const CScannedParam& param : ScanSqlText(text, 0).Params)
        if (const QString name = GetParamName(param.Description); !name.isEmpty())
            names.Add(name);
}
