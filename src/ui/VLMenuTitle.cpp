#include "VLMenuTitle.h"

#include "KDMenu.h"
#include "VLSingleLineText.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSet>

#include <algorithm>

namespace {

// A title names its file, branch or revision between these quotes.
constexpr char16_t OpeningQuote = u'“';
constexpr char16_t ClosingQuote = u'”';
// What is left of a cut name, in average characters.
constexpr int ShortestName = 16;
// An item's check, icon, arrow and margins beside its title, in average characters.
constexpr int ItemMargin = 8;
// The narrowest a column of a long list gets, in average characters: a title such as "More
// Branches (250)" stays whole.
constexpr int NarrowestColumn = 24;

// The title cut to maximumWidth pixels of the menu's font.
QString fitted(const QString& text, int maximumWidth)
{
    const QString line = VLSingleLineText::fromText(text);
    const QFontMetrics metrics(QApplication::font("QMenu"));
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

// The columns a menu lays its items out in once they are more than fit under each other on the
// screen.
int columnsOfMenu(QMenu& menu)
{
    menu.ensurePolished();
    (void)menu.sizeHint();
    QSet<int> lefts;
    for (QAction* item : menu.actions())
        if (item->isVisible())
            lefts.insert(menu.actionGeometry(item).left());
    return std::max(1, int(lefts.size()));
}

} // namespace

QString VLMenuTitle::fromText(const QString& text)
{
    const QFontMetrics metrics(QApplication::font("QMenu"));
    return fitted(text, metrics.averageCharWidth() * MaximumWidth);
}

void VLMenuTitle::fitItemTitlesOfMenu(QMenu& menu)
{
    // A list longer than the screen is tall runs on in columns side by side: together, and with
    // the menus it opens from, they keep within the screen's width, so each column's names are cut
    // shorter.
    const QFontMetrics metrics(QApplication::font("QMenu"));
    const QScreen* screen = menu.screen() ? menu.screen() : QGuiApplication::primaryScreen();
    const int columns = columnsOfMenu(menu);
    int maximumWidth = metrics.averageCharWidth() * MaximumWidth;
    if (columns > 1 && screen)
        maximumWidth = std::clamp(screen->availableGeometry().width() / (columns + 1) -
                                      metrics.averageCharWidth() * ItemMargin,
                                  metrics.averageCharWidth() * NarrowestColumn, maximumWidth);
    for (QAction* item : menu.actions()) {
        if (QMenu* submenu = item->menu())
            fitItemTitlesOfMenu(*submenu);
        // KDMenuItemTitle doubled each '&'.
        const QString whole = QString(item->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
        const QString shown = fitted(whole, maximumWidth);
        if (item->isSeparator() || shown == whole)
            continue;
        item->setText(KDMenuItemTitle(shown));
        item->setToolTip(whole);
    }
}
