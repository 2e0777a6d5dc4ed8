#pragma once

#include "VLGitCommitRefDecorator.h"

#include <QRect>
#include <optional>

class QPainter;
class QStyleOptionViewItem;
class VLCommitHistoryViewStyles;
class VLGPGSignature;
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
    // marked signature's status image ends the subject.
    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const VLHistoryCommitItem& item,
                      int graphColumnCount, Size size, const std::optional<VLGPGSignature>& markedSignature,
                      const VLCommitHistoryViewStyles& styles);
    static int height(Size size, const VLCommitHistoryViewStyles& styles);

    // Where a row laid out in `rowRect` shows its signature's mark.
    static QRect signatureMarkRect(const QRect& rowRect, const VLHistoryCommitItem& item,
                                   int graphColumnCount, Size size, const VLCommitHistoryViewStyles& styles);

    struct RefBadge {
        VLGitCommitRefDecorator ref;
        QRect rect;
    };
    // The badge painted at `point` of a row laid out as `paint` lays it out in `rowRect`.
    static std::optional<RefBadge> refBadgeAtPoint(const QRect& rowRect, const VLHistoryCommitItem& item,
                                                   int graphColumnCount, Size size,
                                                   const VLCommitHistoryViewStyles& styles,
                                                   const QPoint& point);
};
