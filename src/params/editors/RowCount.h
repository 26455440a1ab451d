#pragma once

#include "Common/text/ParseUtils.h"

/// The key "r": so many rows of text, and with a "+" after the number, more where there is need or room.
struct CRowCount {
    static CRowCount Parse(const QString& text)
    {
        constexpr int MaxRows = 1000;
        const qsizetype digits = std::find_if_not(text.begin(), text.end(), IsDigitChar) - text.begin();
        const int rows = std::clamp(text.left(digits).toInt(), 1, MaxRows);
        return {rows, text.mid(QString::number(rows).size()).startsWith(u'+')};
    }

    int RowCount = 1;
    bool GrowToBottom = false;
};
