#pragma once

#include <QRect>

class QPainter;
class QStyleOptionViewItem;
class VLCommitHistoryViewStyles;
class VLHistoryCommitItem;

// Paints a commit row of the history list, with no widget per row: its graph, its refs as badges,
// the subject, author, date and short hash.
class VLHistoryCommitListCellView {
public:
    static constexpr int AuthorWidth = 150;
    static constexpr int DateWidth = 130;
    static constexpr int HashWidth = 70;

    // The graph takes `graphColumnCount` lane columns, the widest row's, so texts line up.
    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const VLHistoryCommitItem& item,
                      int graphColumnCount, const VLCommitHistoryViewStyles& styles);
    static int height(const VLCommitHistoryViewStyles& styles);
};
