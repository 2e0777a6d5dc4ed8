#pragma once

#include "VLMenuGenerator.h"

#include <functional>

class VLPullRequestsCommitsItem;

// The context menu of a pull request's commits: for one commit, show it, open it in the diff tool
// and copy its hash; for changed files of one commit, show, blame, history, diff tool and copy
// path (only the diff tool for several). Rows of different kinds, or several commits, get none.
// Each item's objectName is its command; the performer carries it out.
class VLPullRequestsCommitsMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    using Performer = std::function<void(const QString& command, QAction* sender)>;

    explicit VLPullRequestsCommitsMenuGenerator(Performer performer);

    // Valid until the next update.
    void setAffectedItems(const QList<const VLPullRequestsCommitsItem*>& items) { m_affectedItems = items; }

protected:
    void makeMenuItems() override;

private:
    QAction* addCommandItem(const QString& title, const char* command, const QVariant& representedObject);

    Performer m_performer;
    QList<const VLPullRequestsCommitsItem*> m_affectedItems;
};
