#include "KDMarkdown.h"

#include <QCoreApplication>
#include <QUrl>

KDMarkdown::KDMarkdown(const QString& markdown, QObject* parent)
    : QTextDocument(parent)
{
    setMarkdownText(markdown);
}

QString KDMarkdown::sanitizedText(const QString& text)
{
    QString sanitized = text;
    sanitized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar& character : sanitized) {
        const char16_t code = character.unicode();
        if (code == u'\n' || code == u'\t')
            continue;
        if (code == u'\r' || character.category() == QChar::Other_Control || code == 0x2028 || code == 0x2029)
            character = code == u'\r' ? QChar(u'\n') : QChar(u' ');
    }
    return sanitized;
}

void KDMarkdown::setMarkdownText(const QString& markdown)
{
    QString text = sanitizedText(markdown.left(MaximumLength));
    if (markdown.size() > MaximumLength)
        text += QStringLiteral("\n\n") + QCoreApplication::translate("KDMarkdown", "(The rest of the text is not shown.)");
    setMarkdown(text, QTextDocument::MarkdownFeatures(int(QTextDocument::MarkdownDialectGitHub) | int(QTextDocument::MarkdownNoHTML)));
}

bool KDMarkdown::isOpenableLinkURL(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QVariant KDMarkdown::loadResource(int, const QUrl&)
{
    return {};
}
