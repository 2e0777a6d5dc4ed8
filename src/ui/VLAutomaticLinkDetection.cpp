/*
 * Scans a text view's plain text for marked-up addresses with labels and swaps each accepted match
 * for a clickable label. The matches are collected before the document is touched, then applied
 * from last to first, and link clicks are enabled at the end.
 */
#include "VLAutomaticLinkDetection.h"

#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

void detectAndAddLinks(QTextEdit& textView)
{
    // "(app:help):[Help]" captures "app:help" and "Help". The address holds no spaces or
    // parentheses, while the label may hold both and may even be empty.
    static const QRegularExpression pattern(QStringLiteral(R"(\(([^()\s]+)\):\[([^\]]*)\])"));
    QTextDocument* document = textView.document();
    const QString text = document->toPlainText();
    QList<QRegularExpressionMatch> matches;
    for (auto it = pattern.globalMatch(text); it.hasNext();)
        matches << it.next();

    const QColor linkColor = VLViewStyles::general().linkColor;
    // From the end, so that each replacement leaves the earlier positions in place.
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        const QUrl url(match->captured(1), QUrl::StrictMode);
        // Strict parsing still accepts a relative address, so the scheme is checked too:
        // "(see):[1]" stays as typed.
        if (!url.isValid() || url.scheme().isEmpty())
            continue;
        QTextCursor cursor(document);
        cursor.setPosition(int(match->capturedStart()));
        cursor.setPosition(int(match->capturedEnd()), QTextCursor::KeepAnchor);
        QTextCharFormat format;
        QTextCursor start(document);
        // charFormat() describes the character before the cursor, so one past the start reads the
        // opening parenthesis.
        start.setPosition(int(match->capturedStart()) + 1);
        const QTextCharFormat found = start.charFormat();
        const bool hasFont =
            found.hasProperty(QTextFormat::FontFamilies) || found.hasProperty(QTextFormat::FontPointSize);
        format.setFont(hasFont ? found.font() : QApplication::font());
        format.setAnchor(true);
        format.setAnchorHref(url.toString());
        format.setForeground(linkColor);
        cursor.insertText(match->captured(2), format);
    }
    textView.setTextInteractionFlags(textView.textInteractionFlags() | Qt::LinksAccessibleByMouse);
}
