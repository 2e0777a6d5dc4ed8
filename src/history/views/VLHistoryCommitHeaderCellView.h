#pragma once

#include "NotificationCenter.h"
#include "VLGitCommit.h"

#include <QWidget>

class QGridLayout;
class QToolButton;
class VLAvatarImageView;

inline constexpr char VLUserDefaultsDetailHeaderExpanded[] = "VLUserDefaultsDetailHeaderExpanded";

// The header row of a commit's detail: its label and value grid (people, dates, refs, hashes,
// signature), values selectable, beside the author's avatar and, when someone else or at another
// time committed it, the committer's. A toggle folds the grid to author, date and refs.
class VLHistoryCommitHeaderCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLHistoryCommitHeaderCellView(QWidget* parent = nullptr);

    void setCommit(const VLGitCommit& commit);
    const VLGitCommit& commit() const { return m_commit; }
    bool isCollapsed() const { return m_collapsed; }
    void setCollapsed(bool collapsed);
    // Folds or unfolds the grid as a click on the toggle does, and says so.
    void toggleSize();
    QToolButton* toggleSizeButton() const { return m_toggleSizeButton; }
    // In the order shown: the committer's (when shown) stands left of the author's.
    QList<VLAvatarImageView*> shownAvatarViews() const;

Q_SIGNALS:
    void collapsedChanged(bool collapsed);

private:
    void updateInfo();
    void updateAvatars();

    VLGitCommit m_commit;
    bool m_collapsed = false;
    QGridLayout* m_grid = nullptr;
    VLAvatarImageView* m_authorImageView = nullptr;
    VLAvatarImageView* m_committerImageView = nullptr;
    QToolButton* m_toggleSizeButton = nullptr;
    ObserverToken m_viewStylesObserver;
};
