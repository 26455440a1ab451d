/*
 * Turns a failed condition into an exception whose text holds the message or, without one, the
 * condition, then the file, line and function.
 */
#include "Common/Expectation.h"

#include "Common/localization/Localization.h"

namespace {

/// "void TForm::Show(int) const" gives "TForm::Show".
QString QualifiedName(QString signature)
{
    // An anonymous namespace is removed first, since its own parenthesis would otherwise end the
    // cut too early.
    const QString head = signature.remove("(anonymous namespace)::").remove("{anonymous}::").section(u'(', 0, 0);
    // A pointer or reference sign may cling to the name, as in "int *F".
    return head.section(u' ', -1).remove(u'*').remove(u'&');
}

} // namespace

EExpectationFail::EExpectationFail(const QString& condition, const QString& message, const QString& file,
                                   const QString& function, int line)
    : Exception(Localize("An unexpected error has occurred.") + "\n\n" + (message.isEmpty() ? condition : message) +
                "\nFile: " + file + "\nLine: " + QString::number(line) + "\nFunction: " + function)
{
}

void FailExpectation(const char* condition, const QString& message, const char* file, const char* signature, int line)
{
    throw EExpectationFail(condition, message, file, QualifiedName(signature), line);
}
