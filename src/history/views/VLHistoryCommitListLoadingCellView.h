#pragma once

class QPainter;
class QStyleOptionViewItem;
class QString;
class VLCommitHistoryViewStyles;

// Paints the row at the end of the history list while a page loads, and the row of an empty or
// failed list: a centred, muted text.
class VLHistoryCommitListLoadingCellView {
public:
    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const QString& text,
                      const VLCommitHistoryViewStyles& styles);
};
