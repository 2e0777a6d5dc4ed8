#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class KDResponder;
class VLGitStash;

// The stashes list's context menu for the stashes it acts on: apply and delete one, or delete
// several. Each item carries the commit hashes of its stashes, is sent to the list's view and is
// enabled as the view says.
class VLStashesMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLStashesMenuGenerator(KDResponder* target);

    void setAffectedStashes(const QList<std::shared_ptr<VLGitStash>>& stashes)
    {
        m_affectedStashes = stashes;
    }
    // The commit hashes an item of this menu carries; none for another item.
    static QStringList stashCommitHashesOfItem(const QObject* sender);

protected:
    void makeMenuItems() override;

private:
    KDResponder* m_target;
    QList<std::shared_ptr<VLGitStash>> m_affectedStashes;
};
