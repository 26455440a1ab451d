/*
 * Turns a text into a QR symbol and paints it as filled rectangles. The text arrives through
 * `SetText`, either directly, as a published property or from `GetData`; drawing asks `GetSymbol`,
 * which encodes only when the text or the level has changed since the last symbol. Encoding
 * failures surface as EReportError while drawing, not when the text is set.
 */
#include "reports/frxQRCode.h"

#include "Common/localization/Localization.h"
#include "platform/dataset/Field.h"
#include "platform/graphics/Canvas.h"
#include "platform/qrcode/QRCodeSymbol.h"
#include "platform/report/ObjectList.h"
#include "platform/report/Report.h"
#include "platform/system/ProgramModule.h"

namespace {

// The names stand in the order of the enumerators, from 0 for `qreclLow` to 3 for `qreclHigh`;
// both lists have to change together.
const CEnumType LevelType{"TfrxQRCodeErrorCorrectionLevel", {"qreclLow", "qreclMedium", "qreclQuartile", "qreclHigh"}};

} // namespace

const TfrxClass& TfrxQRCodeView::Class()
{
    const auto getText = [](const TfrxComponent& view) -> Variant {
        return static_cast<const TfrxQRCodeView&>(view).FText;
    };
    // Goes through `SetText` and not to the field, so that the symbol of the old text is dropped.
    const auto setText = [](TfrxComponent& view, const Variant& text) {
        static_cast<TfrxQRCodeView&>(view).SetText(VarToStr(text));
    };
    static const TfrxClass info = ClassOf<TfrxQRCodeView>(
        "TfrxQRCodeView", TfrxView::Class(),
        {
            {"Text", CProperty::Text, getText, setText},
            Published("ErrorCorrectionLevel", &TfrxQRCodeView::ErrorCorrectionLevel, &LevelType),
            NotStored(Published("Expression", &TfrxQRCodeView::Expression)),
        });
    return info;
}

QString TfrxQRCodeView::GetDescription() const
{
    return Localize("Об'єкт ") + "\"" + Localize("QR-Code") + "\"";
}

void TfrxQRCodeView::SetText(const QString& text)
{
    // An equal text keeps the symbol, so a field that repeats its value from record to record is
    // not encoded again.
    if (text != FText)
        FSymbol.reset();
    FText = text;
}

void TfrxQRCodeView::GetData(TfrxReport& report)
{
    if (IsDataField())
        SetText(GetField(report).GetAsString());
    else if (!Expression.isEmpty())
        SetText(VarToStr(report.Calc(Expression)));
}

const CQRCodeSymbol& TfrxQRCodeView::GetSymbol()
{
    // The level is a public field that can change without notice, so it is compared here with the
    // one the symbol was made for.
    if (!FSymbol || FSymbolLevel != ErrorCorrectionLevel) {
        TEncodeQRCode* encode = nullptr;
        try {
            // The encoder, which only QR codes need, comes with a module of its own.
            encode = FindProgramModuleEntry<TEncodeQRCode>(QRCodeModuleFile, EncodeQRCodeEntry);
        } catch (const Exception& error) {
            throw EReportError(error.Message);
        }
        auto symbol = std::make_shared<CQRCodeSymbol>();
        if (!encode(FText, ErrorCorrectionLevel, *symbol))
            throw EReportError(TranslateMessage("The text is too long for a QR code: %1").arg(FText.left(40)));
        // Stored only after success: a failed encoding is tried again at the next call. A new
        // object replaces the old one, so copies that share the old symbol keep it.
        FSymbol = std::move(symbol);
        FSymbolLevel = ErrorCorrectionLevel;
    }
    return *FSymbol;
}

void TfrxQRCodeView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    const CQRCodeSymbol& symbol = GetSymbol();
    const int size = symbol.Size;
    // Whole pixels per module, limited by the shorter side: 25 modules in 110 by 130 pixels give
    // min(4, 5) = 4, a symbol of 100 by 100. An area with fewer pixels than modules gives 0, and
    // only the frame is drawn.
    const int module = std::min(FRect.Width() / size, FRect.Height() / size);
    if (module > 0) {
        // No colour of its own is black.
        const QColor dark = ToQColor(ColorToRGB(Color == clNone ? clBlack : Color));
        canvas.Paint([&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size;) {
                    if (!symbol.IsDark(x, y)) {
                        ++x;
                        continue;
                    }
                    // Neighbouring dark modules of a row become one rectangle: modules 0 to 6 at 4
                    // pixels each are filled as 28 pixels at once.
                    const int from = x;
                    while (x < size && symbol.IsDark(x, y))
                        ++x;
                    painter.fillRect(FRect.Left + from * module, FRect.Top + y * module, (x - from) * module, module,
                                     dark);
                }
            }
        });
    }
    DrawFrame();
}
