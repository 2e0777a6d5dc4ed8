#pragma once

#include <QImage>
#include <QtCore/qnamespace.h>

class QPainter;
class QStyleOptionViewItem;
class QModelIndex;
class VLCommitHistoryViewStyles;

// Paints a commit row of the file history timeline, with no widget per row: the timeline's line
// through the row and the commit's node, the author's avatar, the subject over the author and
// the date, and the short hash.
class VLFileHistoryTimelineCommitCellView {
public:
    // What a commit row holds besides its subject (the display text).
    enum Role {
        CommitHashRole = Qt::UserRole + 10,
        ShortCommitHashRole,
        AuthorNameRole,
        AuthorEmailRole,
        DateTextRole,
        // The row's timeline shows: the list draws its graph (a searched one does not).
        DrawsTimelineRole,
        // No line above the newest commit, none below the last one listed.
        DrawsUpperLineRole,
        DrawsLowerLineRole,
    };

    static constexpr int Height = 39;
    static constexpr int TimelineWidth = 14;
    static constexpr int AvatarSize = 32;

    static void paint(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                      const QImage& avatar, const VLCommitHistoryViewStyles& styles);
    // Where the timeline's line runs, for the headings between commits.
    static int timelineCentreX(int left);
};
