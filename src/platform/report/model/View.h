#pragma once

#include "platform/graphics/Brush.h"
#include "platform/report/model/Component.h"
#include "platform/ui/FontStyles.h"

#include <QPen>

class QPainter;
class TCanvas;
class TField;
class TfrxReport;

enum TfrxAlign { baNone, baLeft, baRight, baCenter, baWidth, baBottom, baClient };
enum TfrxStretchMode { smDontStretch, smActualHeight, smMaxHeight };
enum TfrxFrameType { ftLeft, ftRight, ftTop, ftBottom };
enum TfrxFrameStyle { fsSolid, fsDash, fsDot, fsDashDot, fsDashDotDot, fsDouble };

struct TfrxFrame {
    TSet<TfrxFrameType> Typ;
    TfrxFrameStyle Style = fsSolid;
    TColor Color = clBlack;
    double Width = 1;

    /// A double frame's pen is solid.
    QPen GetPen(double scale) const;
    Qt::Edges GetEdges() const;
};

void DrawSides(QPainter& painter, const QRectF& box, Qt::Edges sides);

/// An object that is printed. For each printing the engine makes a copy of it and calls `GetData` on the copy, which
/// then goes to a prepared page and must hold all that `Draw` needs.
class TfrxView : public TfrxComponent {
public:
    static const TfrxClass& Class();

    /// Evaluates expressions and reads fields. An exception fails the preparation.
    virtual void GetData(TfrxReport& /*report*/) {}
    /// The height that the contents need at the present width.
    virtual double CalcHeight() { return Height; }
    /// A copy that shows the contents that fit into `room`, which this object then goes on from. Null when the object
    /// cannot be cut there; with `force` the first line is taken even if it does not fit.
    virtual std::unique_ptr<TfrxView> SplitOff(double /*room*/, bool /*force*/) { return nullptr; }
    /// Tells a prepared object its page's number and the number of pages.
    virtual void SetPageNumbers(int /*page*/, int /*total*/) {}

    /// Draws for the screen, the printer and every export alike. The canvas counts in the device's pixels: a point of
    /// the page lies at `x * scaleX + offsetX`, and the device has `UnitsPerInch * scaleX` pixels to the inch.
    virtual void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) = 0;

    QRectF GetBounds() const { return {Left, Top, Width, Height}; }
    void SetBounds(const QRectF& bounds);

    bool IsDataField() const { return !DataField.isEmpty(); }
    /// The bound field; raises `EReportError` when the report has no such dataset or field.
    TField& GetField(TfrxReport& report) const;

    /// Within the band; on a prepared page, from the corner of the paper.
    double Left = 0, Top = 0, Width = 0, Height = 0;
    TfrxAlign Align = baNone;
    TfrxStretchMode StretchMode = smDontStretch;
    TColor Color = clNone;
    TBrushStyle BrushStyle = bsSolid;
    TfrxFrame Frame;
    QString DataSetName, DataField;
    /// True while the object is drawn for the printer or into a PDF file.
    bool IsPrinting = false;

protected:
    /// Sets `FRect`, `FScaleX` and `FScaleY`, and the canvas of the three functions that follow.
    void BeginDraw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY);
    void DrawBackground();
    void DrawFrame();
    /// Runs `paint` on a painter that counts in report units from the object's corner.
    void PaintInUnits(const std::function<void(QPainter&)>& paint);

    /// The object in the device's pixels.
    TRect FRect;
    double FScaleX = 1, FScaleY = 1;

private:
    TCanvas* FCanvas = nullptr;
    QPointF FOrigin;
};

/// A horizontal line when its height is 0, a vertical one when its width is, else a diagonal. `Frame` is its pen.
class TfrxLineView : public TfrxView {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }

    /// A vertical line has no height of its own, and can be cut anywhere.
    double CalcHeight() override { return Width == 0 ? 0 : Height; }
    std::unique_ptr<TfrxView> SplitOff(double room, bool force) override;
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
};
