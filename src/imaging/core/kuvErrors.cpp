/*
 * Builds the texts of the imaging exceptions. Ids pass through `Localize` unless the caller
 * declines; failures of the system are worded from an error number and a function name.
 */
#include "imaging/core/kuvErrors.h"

#include "Common/localization/Localization.h"

namespace {

QString DescribeFailure(int errorCode, const QString& functionName)
{
    const QString place = functionName.isEmpty() ? "GDI function" : functionName;
    // Number 0 carries no reason, so no system text is added.
    if (errorCode == 0)
        return "Unknown error in " + place;
    // At most 256 characters of the system's text are kept; the words before it do not count.
    return "Error in " + place + ": " + qt_error_string(errorCode).left(256);
}

} // namespace

EkuvInvalidGraphic::EkuvInvalidGraphic(const QString& text, bool localize)
    : EInvalidGraphic(localize ? Localize(text) : text)
{
}

EkuvInvalidGrOper::EkuvInvalidGrOper(const QString& text, bool localize)
    : EInvalidGraphicOperation(localize ? Localize(text) : text)
{
}

EkuvGDIError::EkuvGDIError(int errorCode, const QString& functionName)
    : EkuvGDIError(DescribeFailure(errorCode, functionName), functionName)
{
}

EkuvGDIError::EkuvGDIError(const QString& message, const QString& functionName)
    : Exception(message), FunctionName(functionName)
{
}

void kuvRequire(bool condition, const char* text)
{
    if (!condition)
        throw EkuvInvalidGrOper(text);
}
