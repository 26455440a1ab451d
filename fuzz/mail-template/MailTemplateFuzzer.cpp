#include "app/mail/MailTemplates.h"
#include "app/printing/values/ValueProcessor.h"
#include "platform/runtime/Exception.h"

/// Any text expands or raises. The script engine has a target of its own; here an expression's value is a small number.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CValueProcessor values;
    CMailTemplateScope scope(values, {});
    scope.Evaluate = [budget = 500](const QString& expression) mutable {
        if (--budget < 0 || expression.contains(u'!'))
            throw Exception("refused");
        return Variant(expression.size() % 3);
    };
    try {
        ExpandMailTemplate(scope, QString::fromUtf8(QByteArrayView(data, size)), "Html");
    } catch (const Exception&) {
    }
    return 0;
}
