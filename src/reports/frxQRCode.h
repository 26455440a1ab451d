#pragma once

#include "platform/report/model/View.h"

struct CQRCodeSymbol;

enum TfrxQRCodeErrorCorrectionLevel { qreclLow, qreclMedium, qreclQuartile, qreclHigh };

/// A QR code of a fixed text, a field or an expression, drawn at the object's top left in whole device pixels per
/// module, as large as the object allows.
class TfrxQRCodeView : public TfrxView {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }
    QString GetDescription() const override;

    void SetText(const QString& text);
    const QString& GetText() const { return FText; }

    /// A field holds over the expression; without either the text stays.
    void GetData(TfrxReport& report) override;
    /// Raises the encoder's error for a text that no symbol can hold.
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

    QString Expression;
    TfrxQRCodeErrorCorrectionLevel ErrorCorrectionLevel = qreclHigh;

private:
    /// Encoded once for each text and level; the copies on the prepared pages share it.
    const CQRCodeSymbol& GetSymbol();

    QString FText;
    std::shared_ptr<const CQRCodeSymbol> FSymbol;
    TfrxQRCodeErrorCorrectionLevel FSymbolLevel = qreclHigh;
};
