#pragma once

#include <QtCore/qnamespace.h>

class QPainter;
class QStyleOptionViewItem;
class QModelIndex;
class VLCommitHistoryViewStyles;

// Paints a month heading of the file history timeline: its title, and the timeline's line running
// through it between two commits (not above the first heading, nor in a searched list).
class VLFileHistoryTimelineGroupCellView {
public:
    // The heading's line shows.
    static constexpr int DrawsTimelineRole = Qt::UserRole + 20;
    static constexpr int Height = 24;

    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const VLCommitHistoryViewStyles& styles);
};
