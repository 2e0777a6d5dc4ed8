#pragma once

#include <QColor>
#include <QRect>

#include <optional>

class QPainter;
class VLCommitHistoryViewStyles;
struct ZODivCommitGraphLines;

// Draws one row's part of the commit graph: every lane crossing the row, the lanes that end or
// start at the commit, and the commit's bubble. Column i is centred at x + i × W + W / 2. With an
// edge colour every stroke and the bubble are laid on a wider one of it first.
class VLHistoryCommitListGraphPainter {
public:
    static void paint(QPainter& painter, const QRect& rect, const ZODivCommitGraphLines& lines,
                      bool isMergeCommit, const VLCommitHistoryViewStyles& styles,
                      const std::optional<QColor>& edgeColor = std::nullopt);
    // The colour of the commit's bubble: that of the lane it sits on, the bubble's border colour only
    // for a commit no lane reaches or leaves.
    static QColor bubbleColorForLines(const ZODivCommitGraphLines& lines, const VLCommitHistoryViewStyles& styles);
    // The lanes that reach the top of the row of `lines`, straight through a row above it (a date
    // heading), without a bubble.
    static void paintLanesAbove(QPainter& painter, const QRect& rect, const ZODivCommitGraphLines& lines,
                                const VLCommitHistoryViewStyles& styles);
};
