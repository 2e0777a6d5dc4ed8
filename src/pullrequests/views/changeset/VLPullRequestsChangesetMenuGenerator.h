#pragma once

#include "VLPullRequestsTabMenuGenerator.h"

class VLPullRequestsChangesetItem;

// The context menu of a pull request's changeset rows: for one file show, blame and history of it
// at the head, then the diff tool and export (of every affected file), and copying its path. A
// diff row stands for its file; only file rows can show the file, its history or the diff tool.
class VLPullRequestsChangesetMenuGenerator : public VLPullRequestsTabMenuGenerator {
    Q_OBJECT
public:
    using VLPullRequestsTabMenuGenerator::VLPullRequestsTabMenuGenerator;

    // Valid until the next update.
    void setAffectedItems(const QList<const VLPullRequestsChangesetItem*>& items) { m_affectedItems = items; }

protected:
    void makeMenuItems() override;

private:
    QList<const VLPullRequestsChangesetItem*> m_affectedItems;
};
