#pragma once

#include "platform/report/model/PreparedPage.h"
#include "platform/richtext/RichText.h"

struct CFlowOptions {
    /// Whether the empty space between objects is kept.
    bool KeepGaps = true;
    /// Pixels to a report unit for the objects that become pictures; 0 leaves them out.
    double PictureScale = 0;
};

/// Turns a band's placed objects into text that flows: those below each other become paragraphs, those side by side
/// the cells of a table row. `top` is where the text before them ended; it is moved to where they end.
TRichText ToFlowingText(const CPreparedBand::TViews& objects, const QRectF& textArea, double& top,
                        const CFlowOptions& options);
