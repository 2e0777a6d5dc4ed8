#include "VLMenuTitle.h"

#include "KDMenu.h"
#include "VLSingleLineText.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMenu>

#include <algorithm>

namespace {

// A title names its file, branch or revision between these quotes.
constexpr char16_t OpeningQuote = u'“';
constexpr char16_t ClosingQuote = u'”';
// What is left of a cut name, in average characters.
constexpr int ShortestName = 16;

} // namespace

QString VLMenuTitle::fromText(const QString& text)
{
    const QString line = VLSingleLineText::fromText(text);
    const QFontMetrics metrics(QApplication::font("QMenu"));
    const int maximumWidth = metrics.averageCharWidth() * MaximumWidth;
    const int width = metrics.horizontalAdvance(line);
    if (width <= maximumWidth)
        return line;
    // The longest quoted name gives way, so that the command's words and a revision stay whole.
    qsizetype nameStart = -1;
    qsizetype nameLength = 0;
    for (qsizetype opening = line.indexOf(QChar(OpeningQuote)); opening >= 0;
         opening = line.indexOf(QChar(OpeningQuote), opening + 1)) {
        const qsizetype closing = line.indexOf(QChar(ClosingQuote), opening + 1);
        if (closing < 0)
            break;
        if (closing - opening - 1 > nameLength) {
            nameStart = opening + 1;
            nameLength = closing - opening - 1;
        }
    }
    if (nameStart < 0)
        return metrics.elidedText(line, Qt::ElideMiddle, maximumWidth);
    const QString name = line.mid(nameStart, nameLength);
    const int room = std::max(metrics.averageCharWidth() * ShortestName,
                              maximumWidth - (width - metrics.horizontalAdvance(name)));
    return line.left(nameStart) + metrics.elidedText(name, Qt::ElideMiddle, room) +
           line.mid(nameStart + nameLength);
}

void VLMenuTitle::fitItemTitlesOfMenu(QMenu& menu)
{
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu())
            fitItemTitlesOfMenu(*submenu);
        // KDMenuItemTitle doubled each '&'.
        const QString whole = QString(item->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        const QString shown = fromText(whole);
        if (item->isSeparator() || shown == whole)
            continue;
        item->setText(KDMenuItemTitle(shown));
        item->setToolTip(whole);
    }
}
