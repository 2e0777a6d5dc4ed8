#pragma once

#include <QString>
#include <QStringList>

class QTreeWidget;

// What a timeline's rows read: the commits' subjects, and the month headings (rows that cannot be
// selected) in angle brackets.
QStringList timelineRows(const QTreeWidget* view);
qsizetype timelineCommitRowCount(const QTreeWidget* view);
// A month's heading as timelineRows() shows it, in the user's language.
QString timelineMonthHeading(int year, int month);
