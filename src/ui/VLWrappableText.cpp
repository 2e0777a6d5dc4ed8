#include "VLWrappableText.h"

#include <QTextBoundaryFinder>

namespace {

constexpr QChar ZeroWidthSpace(0x200B);
// Longer than any word of prose; a run this long is a URL, a path or a hash.
constexpr qsizetype LongestUnbrokenRun = 40;

} // namespace

QString VLWrappableText::fromText(const QString& text)
{
    if (text.contains(ZeroWidthSpace))
        return text;
    QString shown;
    shown.reserve(text.size());
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype runStart = 0;
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QStringView grapheme = QStringView(text).sliced(start, end - start);
        if (grapheme.front().isSpace())
            runStart = end;
        else if (start - runStart >= LongestUnbrokenRun)
            shown += ZeroWidthSpace;
        shown += grapheme;
        start = end;
    }
    return shown;
}

QString VLWrappableText::plainText(const QString& shown)
{
    return QString(shown).remove(ZeroWidthSpace);
}
