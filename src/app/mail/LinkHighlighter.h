#pragma once

#include <QSyntaxHighlighter>

/// Shows the web and e-mail addresses of a plain text as links. It belongs to the document.
class CLinkHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString& text) override;
};
