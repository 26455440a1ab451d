#include "reports/frxQRCode.h"

#include "Common/localization/Localization.h"
#include "platform/dataset/Field.h"
#include "platform/graphics/Canvas.h"
#include "platform/report/ObjectList.h"
#include "platform/report/Report.h"

#include <qrcodegen/qrcodegen.hpp>

namespace {

const CEnumType LevelType{"TfrxQRCodeErrorCorrectionLevel", {"qreclLow", "qreclMedium", "qreclQuartile", "qreclHigh"}};

constexpr qrcodegen::QrCode::Ecc Levels[] = {qrcodegen::QrCode::Ecc::LOW, qrcodegen::QrCode::Ecc::MEDIUM,
                                             qrcodegen::QrCode::Ecc::QUARTILE, qrcodegen::QrCode::Ecc::HIGH};

/// Readers guess the character set of bytes, and take short Cyrillic texts for Japanese: beyond ASCII the symbol says
/// that it holds UTF-8.
qrcodegen::QrCode Encode(const QString& text, qrcodegen::QrCode::Ecc level)
{
    const QByteArray utf8 = text.toUtf8();
    if (std::ranges::all_of(utf8, [](char byte) { return uchar(byte) < 0x80; }))
        return qrcodegen::QrCode::encodeText(utf8.constData(), level);
    constexpr int Utf8Designator = 26;
    return qrcodegen::QrCode::encodeSegments(
        {qrcodegen::QrSegment::makeEci(Utf8Designator),
         qrcodegen::QrSegment::makeBytes(std::vector<uint8_t>(utf8.begin(), utf8.end()))},
        level);
}

} // namespace

const TfrxClass& TfrxQRCodeView::Class()
{
    const auto getText = [](const TfrxComponent& view) -> Variant {
        return static_cast<const TfrxQRCodeView&>(view).FText;
    };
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

const qrcodegen::QrCode& TfrxQRCodeView::GetSymbol()
{
    if (!FSymbol || FSymbolLevel != ErrorCorrectionLevel) {
        try {
            FSymbol = std::make_shared<const qrcodegen::QrCode>(Encode(FText, Levels[ErrorCorrectionLevel]));
        } catch (const qrcodegen::data_too_long&) {
            throw EReportError(TranslateMessage("The text is too long for a QR code: %1").arg(FText.left(40)));
        }
        FSymbolLevel = ErrorCorrectionLevel;
    }
    return *FSymbol;
}

void TfrxQRCodeView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    const qrcodegen::QrCode& symbol = GetSymbol();
    const int size = symbol.getSize();
    const int module = std::min(FRect.Width() / size, FRect.Height() / size);
    if (module > 0) {
        // No colour of its own is black.
        const QColor dark = ToQColor(ColorToRGB(Color == clNone ? clBlack : Color));
        canvas.Paint([&](QPainter& painter) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size;) {
                    if (!symbol.getModule(x, y)) {
                        ++x;
                        continue;
                    }
                    const int from = x;
                    while (x < size && symbol.getModule(x, y))
                        ++x;
                    painter.fillRect(FRect.Left + from * module, FRect.Top + y * module, (x - from) * module, module,
                                     dark);
                }
            }
        });
    }
    DrawFrame();
}
