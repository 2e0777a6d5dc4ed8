/*
 * Makes the context menu for the stashes set beforehand, so setAffectedStashes() has to come
 * before the menu is made. An item's object name is its action and its data holds the commit
 * hashes; when triggered, the item itself is passed to the target as the sender, which gets the
 * hashes back with stashCommitHashesOfItem().
 */
#include "VLStashesMenuGenerator.h"

#include "KDResponder.h"
#include "VLGitStash.h"

namespace {

constexpr char StashCommitHashesKey[] = "stashCommitHashes";

} // namespace

VLStashesMenuGenerator::VLStashesMenuGenerator(KDResponder* target)
    : m_target(target)
{
}

QStringList VLStashesMenuGenerator::stashCommitHashesOfItem(const QObject* sender)
{
    const auto* item = qobject_cast<const QAction*>(sender);
    // Data that is not a map converts to an empty one, so an action from elsewhere yields an empty
    // list instead of an error.
    return item ? item->data().toMap().value(QString::fromLatin1(StashCommitHashesKey)).toStringList()
                : QStringList();
}

void VLStashesMenuGenerator::makeMenuItems()
{
    if (m_affectedStashes.isEmpty())
        return;
    QStringList commitHashes;
    for (const auto& stash : std::as_const(m_affectedStashes))
        commitHashes.append(stash->commitHash());
    const QVariantMap stashes{{QString::fromLatin1(StashCommitHashesKey), commitHashes}};
    KDResponder* target = m_target;
    const Action send = [target](QAction* sender) { target->performAction(sender->objectName(), sender); };
    // The view answers for each item: a stash cannot be applied over unresolved conflicts.
    const auto add = [&](const QString& title, const char* action) {
        QAction* item = addMenuItemWithTitle(title, send, stashes);
        // The name has to be set before the target is asked, because the stashes view chooses its
        // answer by the object name.
        item->setObjectName(QString::fromLatin1(action));
        item->setEnabled(target->validateUserInterfaceItem(item));
    };
    if (m_affectedStashes.size() == 1) {
        const VLGitStash& stash = *m_affectedStashes.first();
        const QString subject = stash.subject();
        add(tr("Apply Stash “%1”…").arg(subject), "applyStash:");
        add(tr("Delete Stash “%1”…").arg(subject), "deleteStashes:");
        return;
    }
    add(tr("Delete %1 Stashes…").arg(m_affectedStashes.size()), "deleteStashes:");
}
