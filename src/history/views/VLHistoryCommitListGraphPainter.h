#pragma once

#include <QRect>

class QPainter;
class VLCommitHistoryViewStyles;
struct ZODivCommitGraphLines;

// Draws one row's part of the commit graph: every lane crossing the row, the lanes that end or
// start at the commit, and the commit's bubble. Column i is centred at x + i × W + W / 2.
class VLHistoryCommitListGraphPainter {
public:
    static void paint(QPainter& painter, const QRect& rect, const ZODivCommitGraphLines& lines,
                      bool isMergeCommit, const VLCommitHistoryViewStyles& styles);
};
