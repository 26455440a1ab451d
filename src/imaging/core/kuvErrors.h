#pragma once

#include "platform/graphics/Graphic.h"

/// The texts are mostly ids that begin with "tife"; the language file words them.

/// Image data that cannot be read or written.
class EkuvInvalidGraphic : public EInvalidGraphic {
public:
    explicit EkuvInvalidGraphic(const QString& text, bool localize = true);
};

/// An operation that is not possible on the image as it is.
class EkuvInvalidGrOper : public EInvalidGraphicOperation {
public:
    explicit EkuvInvalidGrOper(const QString& text, bool localize = true);
};

/// A bitmap or a transfer that the system refused.
class EkuvGDIError : public Exception {
public:
    /// `errorCode` is an `errno` value, or 0.
    EkuvGDIError(int errorCode, const QString& functionName);
    explicit EkuvGDIError(const QString& message, const QString& functionName = {});

    QString FunctionName;
};

/// Raises `EkuvInvalidGrOper` with the localised text unless the condition holds.
void kuvRequire(bool condition, const char* text = "tifeInternal");
