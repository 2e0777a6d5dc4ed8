#pragma once

#include <QRect>

class QPainter;
class QStyleOptionViewItem;
class VLCommitHistoryViewStyles;
class VLHistoryCommitItem;

// Paints a commit row of the history list, with no widget per row: its graph, its refs as badges,
// the subject, author, date and short hash. A small row holds them on one line; a medium row puts
// the author, date and hash under the subject.
class VLHistoryCommitListCellView {
public:
    // The commit view size of the view settings; any other value is medium.
    enum class Size { Medium = 1, Small = 2 };
    static Size sizeWithCommitViewSize(qint64 commitViewSize);

    static constexpr int AuthorWidth = 150;
    static constexpr int DateWidth = 130;
    static constexpr int HashWidth = 70;

    // The graph takes `graphColumnCount` lane columns, the widest shown row's, so texts line up; a
    // good signature is marked at the end of the subject.
    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const VLHistoryCommitItem& item,
                      int graphColumnCount, Size size, bool marksGoodSignature,
                      const VLCommitHistoryViewStyles& styles);
    static int height(Size size, const VLCommitHistoryViewStyles& styles);
};
