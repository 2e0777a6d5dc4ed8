#include "KDMarkdown.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextTable>
#include <QUrl>
#include <algorithm>
#include <optional>

namespace {

// Each table's header row reads bold and sits in line as its body rows do, aligned as its column
// (the conversion aligns only the body cells by the delimiter row). After a quote, the conversion
// opens the first header cell with an empty line of the quote's spacing, and leaves its text plain.
void formatHeaderRows(QTextFrame* frame)
{
    for (QTextFrame* child : frame->childFrames()) {
        formatHeaderRows(child);
        auto* table = qobject_cast<QTextTable*>(child);
        if (!table || table->rows() == 0)
            continue;
        for (int column = 0; column < table->columns(); ++column) {
            const QTextTableCell cell = table->cellAt(0, column);
            QTextCursor cursor = cell.firstCursorPosition();
            // A cell holds one line of text only; an empty one before it is the stray line.
            while (cursor.block().length() == 1 && cursor.position() < cell.lastCursorPosition().position())
                cursor.deleteChar();
            cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            QTextCharFormat bold;
            bold.setFontWeight(QFont::Bold);
            cursor.mergeCharFormat(bold);
            QTextBlockFormat flush;
            flush.setTopMargin(0);
            flush.setBottomMargin(0);
            flush.setLeftMargin(0);
            flush.setRightMargin(0);
            if (table->rows() > 1)
                flush.setAlignment(table->cellAt(1, column).firstCursorPosition().blockFormat().alignment());
            cursor.mergeBlockFormat(flush);
        }
    }
}

// A code block's lines wrap at the document's width as a paragraph's do: the conversion keeps them
// unbroken, and a row that is never scrolled sideways would cut a long line off at its edge.
void wrapCodeBlocks(QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (!block.blockFormat().nonBreakableLines())
            continue;
        QTextBlockFormat wrapping;
        wrapping.setNonBreakableLines(false);
        QTextCursor(block).mergeBlockFormat(wrapping);
    }
}

// No image is ever loaded, and Qt draws a blank page's icon for each: the reader gets the image's
// alternative text instead, a link to the image where it is on the web. The conversion makes an
// image of each piece of that text (words, spaces, emphasis), so a run of them is one image.
void replaceImagesByTheirText(QTextDocument& document)
{
    struct Image {
        int position = 0;
        int end = 0;
        QTextImageFormat format;
        QString text;
    };
    QList<Image> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.charFormat().isImageFormat())
                continue;
            const QTextImageFormat format = piece.charFormat().toImageFormat();
            const QString text = format.property(QTextFormat::ImageAltText).toString();
            if (!images.isEmpty() && images.last().end == piece.position() &&
                images.last().format.name() == format.name()) {
                images.last().end += piece.length();
                images.last().text += text;
            } else {
                images.append({piece.position(), piece.position() + piece.length(), format, text});
            }
        }
    // From the end, so that the positions of those before stay as they were read.
    for (auto image = images.crbegin(); image != images.crend(); ++image) {
        const QUrl url(image->format.name());
        QTextCharFormat text = image->format;
        text.setObjectType(QTextFormat::NoObject);
        for (const int property : {QTextFormat::ImageName, QTextFormat::ImageAltText, QTextFormat::ImageTitle,
                                   QTextFormat::ImageWidth, QTextFormat::ImageHeight})
            text.clearProperty(property);
        if (KDMarkdown::isOpenableLinkURL(url)) {
            text.setAnchor(true);
            text.setAnchorHref(url.toString());
            text.setFontUnderline(true);
            text.setForeground(QGuiApplication::palette().link());
        }
        QTextCursor cursor(&document);
        cursor.setPosition(image->position);
        cursor.setPosition(image->end, QTextCursor::KeepAnchor);
        cursor.insertText(
            QCoreApplication::translate("KDMarkdown", "[Image: %1]").arg(image->text.simplified()), text);
    }
}

// A link the reader cannot open (a script, a file, a page named by its path alone) would look like
// one and do nothing when clicked: it reads as the plain text it is.
void unlinkUnopenableLinks(QTextDocument& document)
{
    QList<std::pair<int, int>> ranges;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QTextCharFormat format = piece.charFormat();
            if (format.isAnchor() && !KDMarkdown::isOpenableLinkURL(QUrl(format.anchorHref())))
                ranges.append({piece.position(), piece.position() + piece.length()});
        }
    for (const auto& [position, end] : ranges) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        QTextCharFormat plain = cursor.charFormat();
        plain.setAnchor(false);
        plain.clearProperty(QTextFormat::AnchorHref);
        plain.clearForeground();
        plain.setFontUnderline(false);
        cursor.setCharFormat(plain);
    }
}

// The fence a line opens or closes: its character and length, after at most three spaces.
std::optional<std::pair<QChar, qsizetype>> fenceOf(const QString& line)
{
    qsizetype indent = 0;
    while (indent < line.size() && line.at(indent) == u' ')
        ++indent;
    const QString text = line.trimmed();
    if (indent > 3 || text.size() < 3 || (text.at(0) != u'`' && text.at(0) != u'~'))
        return std::nullopt;
    qsizetype length = 0;
    while (length < text.size() && text.at(length) == text.at(0))
        ++length;
    if (length < 3)
        return std::nullopt;
    return std::pair{text.at(0), length};
}

// A line that is no paragraph text: blank, a heading, a table row, a fence, a rule or a heading's
// underline.
bool isStructuralLine(const QString& line)
{
    static const QRegularExpression heading(QStringLiteral("^#{1,6}(\\s|$)"));
    const QString text = line.trimmed();
    if (text.isEmpty() || heading.match(text).hasMatch() || text.contains(u'|') || fenceOf(line))
        return true;
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return QStringLiteral("-=*_: ").contains(c); });
}

// A line that starts a block of its own after a paragraph's line: those above, a quote or a list item.
bool startsBlock(const QString& line)
{
    static const QRegularExpression listItem(QStringLiteral("^([-+*]|\\d{1,9}[.)])(\\s|$)"));
    const QString text = line.trimmed();
    return isStructuralLine(line) || text.startsWith(u'>') || listItem.match(text).hasMatch();
}

// The services show a single line break within a paragraph of a comment as a line break, where
// Markdown joins the lines: each such break becomes a line separator, after a space that ends a
// web address before it. Code, tables and the lines that start blocks keep their breaks.
QString withLineBreaksKept(const QString& text)
{
    const QStringList lines = text.split(u'\n');
    QString kept;
    kept.reserve(text.size() + lines.size());
    std::optional<std::pair<QChar, qsizetype>> fence;
    bool isIndentedCode = false;
    bool previousIsBlank = true;
    bool joinsPrevious = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines.at(index);
        const bool isIndented = line.startsWith(QStringLiteral("    ")) || line.startsWith(u'\t');
        // Indented code starts after a blank line and runs while its lines stay indented.
        isIndentedCode = isIndented && (previousIsBlank || isIndentedCode);
        const auto lineFence = fenceOf(line);
        bool joins = false;
        if (fence) {
            if (lineFence && lineFence->first == fence->first && lineFence->second >= fence->second &&
                line.trimmed().size() == lineFence->second)
                fence.reset();
        } else if (lineFence) {
            fence = lineFence;
        } else {
            joins = index + 1 < lines.size() && !isIndentedCode && !isStructuralLine(line) &&
                    !line.endsWith(u'\\') && !startsBlock(lines.at(index + 1));
        }
        // A line joined to the one before is no longer indented on its own.
        kept += joinsPrevious ? QStringView(line).trimmed() : QStringView(line);
        if (index + 1 < lines.size())
            kept += joins ? QStringLiteral(" \u2028") : QStringLiteral("\n");
        joinsPrevious = joins;
        previousIsBlank = line.trimmed().isEmpty();
    }
    return kept;
}

} // namespace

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
    setMarkdown(withLineBreaksKept(text),
                QTextDocument::MarkdownFeatures(int(QTextDocument::MarkdownDialectGitHub) |
                                                int(QTextDocument::MarkdownNoHTML)));
    formatHeaderRows(rootFrame());
    wrapCodeBlocks(*this);
    replaceImagesByTheirText(*this);
    unlinkUnopenableLinks(*this);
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
