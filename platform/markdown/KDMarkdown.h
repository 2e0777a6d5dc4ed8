#pragma once

#include <QTextDocument>

// Text from a hosting service, rendered as a document: the GitHub dialect without HTML (tags show
// as the text they are), control characters as spaces, and no resource ever loaded, so that an
// image reference in a description never reads a local file or reaches the network.
class KDMarkdown : public QTextDocument {
    Q_OBJECT
public:
    // Longer text is cut there, with a note: a page of service text is not a place for megabytes.
    static constexpr qsizetype MaximumLength = 256 * 1024;

    explicit KDMarkdown(const QString& markdown = QString(), QObject* parent = nullptr);

    void setMarkdownText(const QString& markdown);
    // Only web links open from service text.
    static bool isOpenableLinkURL(const QUrl& url);
    // The text with control characters other than line breaks and tabs as spaces.
    static QString sanitizedText(const QString& text);

protected:
    QVariant loadResource(int type, const QUrl& name) override;
};
