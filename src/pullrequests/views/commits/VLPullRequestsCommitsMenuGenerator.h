#pragma once

#include "VLPullRequestsTabMenuGenerator.h"

class VLPullRequestsCommitsItem;

// The context menu of a pull request's commits: for one commit, show it, open it in the diff tool
// and copy its hash; for changed files of one commit, show, blame, history, diff tool and copy
// path (only the diff tool for several). Rows of different kinds, or several commits, get none.
class VLPullRequestsCommitsMenuGenerator : public VLPullRequestsTabMenuGenerator {
    Q_OBJECT
public:
    using VLPullRequestsTabMenuGenerator::VLPullRequestsTabMenuGenerator;

    // Valid until the next update.
    void setAffectedItems(const QList<const VLPullRequestsCommitsItem*>& items) { m_affectedItems = items; }

protected:
    void makeMenuItems() override;

private:
    QList<const VLPullRequestsCommitsItem*> m_affectedItems;
};
