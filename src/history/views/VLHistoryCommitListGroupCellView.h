#pragma once

#include <QRect>

class QPainter;
class QStyleOptionViewItem;
class VLCommitHistoryViewStyles;
class VLHistoryCommitItem;
class VLHistoryDateGroupItem;

// Paints a date heading row of the history list: its title over a separator, and the graph's
// lanes running through it into the group's first commit.
class VLHistoryCommitListGroupCellView {
public:
    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const VLHistoryDateGroupItem& item,
                      const VLHistoryCommitItem& firstCommitItem, int graphColumnCount,
                      const VLCommitHistoryViewStyles& styles);
    static int height(const VLCommitHistoryViewStyles& styles);
};
