#pragma once

#include "KDItemViewActions.h"

#include <QTreeView>

// The outline of a pull request's commits. Told that a range of rows changed, Qt's tree view
// places every row of the range on its own, each by summing the heights of the rows above it:
// 10,000 rows given their signature checks held the main thread for a third of a second. This
// outline passes on only the rows in sight, since the others need no repaint and a commit, day or
// file row's height follows from its kind alone, which an update never changes.
class VLPullRequestsCommitsOutlineView : public KDItemViewActions<QTreeView> {
    Q_OBJECT
public:
    using KDItemViewActions<QTreeView>::KDItemViewActions;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};
