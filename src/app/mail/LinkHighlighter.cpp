/*
 * Colours and underlines, in each block of text that Qt hands over, whatever the pattern takes for
 * an address.
 */
#include "app/mail/LinkHighlighter.h"

#include <QApplication>
#include <QRegularExpression>

void CLinkHighlighter::highlightBlock(const QString& text)
{
    static const QRegularExpression link(
        R"(\b(?:(?:https?://|ftp://|mailto:|www\.)[^\s<>"]*[\w/]|[\w.+-]+@[\w-]+(?:\.[\w-]+)+))",
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QTextCharFormat look;
    look.setForeground(QApplication::palette().link());
    look.setFontUnderline(true);
    for (const QRegularExpressionMatch& match : link.globalMatch(text))
        setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), look);
}
