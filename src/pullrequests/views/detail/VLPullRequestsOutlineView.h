#pragma once

#include <QTreeView>

// The outline of a pull request's tab. Told that a range of rows changed, Qt's tree view places
// every row of the range on its own, each by summing the heights of the rows above it: 10,000
// updated rows held the main thread for a third of a second. This outline passes on only the rows
// in sight, since the others need no repaint and an outline row's height follows from its kind,
// which an update never changes.
class VLPullRequestsOutlineView : public QTreeView {
    Q_OBJECT
public:
    using QTreeView::QTreeView;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
};
