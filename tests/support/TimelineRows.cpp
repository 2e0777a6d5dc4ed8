/*
 * Reads the first column of a tree's top-level rows as text, so tests can compare a timeline with
 * a list of strings.
 */
#include "TimelineRows.h"

#include <QDate>
#include <QLocale>
#include <QTreeWidget>
#include <algorithm>

QStringList timelineRows(const QTreeWidget* view)
{
    QStringList texts;
    for (int row = 0; row < view->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = view->topLevelItem(row);
        texts.append(item->flags() & Qt::ItemIsSelectable ? item->text(0) : "<" + item->text(0) + ">");
    }
    return texts;
}

qsizetype timelineCommitRowCount(const QTreeWidget* view)
{
    // Headings are told apart by their leading "<", not by the item's flags.
    const QStringList texts = timelineRows(view);
    return std::count_if(texts.begin(), texts.end(), [](const QString& text) { return !text.startsWith('<'); });
}

QString timelineMonthHeading(int year, int month)
{
    // Day 1 only completes the date; it is not shown.
    return "<" + QLocale().toString(QDate(year, month, 1), QStringLiteral("MMMM yyyy")) + ">";
}
