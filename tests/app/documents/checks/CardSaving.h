#pragma once

#include "support/card/TestCard.h"
#include "support/shell/RunningProgram.h"

#include <QPainter>
#include <QPdfWriter>

/// The real card inside the running program.
class CardSaving : public testing::Test {
protected:
    /// `work` has to close the card.
    int WithCard(int dc_id, DocumentEditMode mode, const TCardAnswer& work)
    {
        return RunCard(Dialogs, dc_id, mode, work).Result;
    }

    /// A one-page PDF in the program's folder, so that the preview has something to show.
    QString MakePdf(const QString& name, const QString& text)
    {
        const QString path = Program.Data.GetProgramFolder() + name;
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(QFont("Liberation Sans", 24));
        painter.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter, text);
        painter.end();
        return path;
    }

    CRunningProgram Program;
    CDialogs& Dialogs = Program.Dialogs;
};
