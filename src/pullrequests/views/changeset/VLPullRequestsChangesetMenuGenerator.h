#pragma once

#include "VLMenuGenerator.h"

#include <functional>

class VLPullRequestsChangesetItem;

// The context menu of a pull request's changeset rows: for one file show, blame and history of it
// at the head, then the diff tool and export (of every affected file), and copying its path. A
// diff row stands for its file; only file rows can show the file, its history or the diff tool.
// Each item's objectName is its command; the performer carries it out.
class VLPullRequestsChangesetMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    using Performer = std::function<void(const QString& command, QAction* sender)>;

    explicit VLPullRequestsChangesetMenuGenerator(Performer performer);

    // Valid until the next update.
    void setAffectedItems(const QList<const VLPullRequestsChangesetItem*>& items) { m_affectedItems = items; }

protected:
    void makeMenuItems() override;

private:
    QAction* addCommandItem(const QString& title, const char* command, const QVariant& representedObject);

    Performer m_performer;
    QList<const VLPullRequestsChangesetItem*> m_affectedItems;
};
