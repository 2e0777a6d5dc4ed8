/*
 * Keeps the drop records in an ordered map keyed by source, destination, several-items flag and
 * alternate flag, and looks them up by exactly these values. Records are added to the one shared
 * instance first; a query then returns a copy of the matching record or nothing. Two static
 * functions turn the operation of a record into an image name and a translated title, and need no
 * table.
 */
#include "VLRepositoryDraggingActionManager.h"

#include "Assert.h"

#include <QCoreApplication>

using Operation = VLRepositoryDraggingActionOperation;

VLRepositoryDraggingActionManager& VLRepositoryDraggingActionManager::sharedManager()
{
    // Built on the first call and kept until the program ends, so the records added at start are
    // the ones later queries see.
    static VLRepositoryDraggingActionManager manager;
    return manager;
}

void VLRepositoryDraggingActionManager::addDraggingAction(const VLRepositoryDraggingAction& action)
{
    VL_ASSERT_MAIN_THREAD();
    // The key repeats fields of the record itself, so the two cannot disagree. Branch onto
    // HeadBranch is stored twice, once with the alternate flag and once without, and neither
    // overwrites the other.
    m_draggingActions[{action.source, action.destination, action.respondsToMultipleSourceItems,
                       action.respondsToAlternateOperation}] = action;
}

QList<VLRepositoryDraggingAction> VLRepositoryDraggingActionManager::allDraggingActions() const
{
    // The list comes in key order, not in the order of adding: by source number, then destination
    // number, with false before true for both flags.
    QList<VLRepositoryDraggingAction> actions;
    for (const auto& [key, action] : m_draggingActions)
        actions.append(action);
    return actions;
}

std::optional<VLRepositoryDraggingAction> VLRepositoryDraggingActionManager::draggingActionForQuery(
    VLRepositoryDraggingSource source, VLRepositoryDraggingDestination destination, bool multipleSourceItems,
    bool alternateOperation) const
{
    const auto found = m_draggingActions.find({source, destination, multipleSourceItems, alternateOperation});
    if (found == m_draggingActions.end())
        return std::nullopt;
    return found->second;
}

QString
VLRepositoryDraggingActionManager::imageNameForDraggingType(VLRepositoryDraggingActionOperation action)
{
    switch (action) {
    case Operation::ApplyPatch:
        return QStringLiteral("repository_sidebar_drag_drop_apply_patch");
    case Operation::ApplyStash:
        return QStringLiteral("repository_sidebar_drag_drop_apply_stash");
    case Operation::CherryPick:
        return QStringLiteral("repository_sidebar_drag_drop_cherry-pick");
    case Operation::CreateNewBranch:
        return QStringLiteral("repository_sidebar_drag_drop_new_branch");
    case Operation::CreateNewTag:
        return QStringLiteral("repository_sidebar_drag_drop_new_tag");
    case Operation::Merge:
        return QStringLiteral("repository_sidebar_drag_drop_merge");
    case Operation::PublishTag:
    case Operation::PublishBranch:
        return QStringLiteral("repository_sidebar_drag_drop_publish");
    case Operation::Pull:
        return QStringLiteral("repository_sidebar_drag_drop_pull");
    case Operation::Push:
        return QStringLiteral("repository_sidebar_drag_drop_push");
    case Operation::Rebase:
        return QStringLiteral("repository_sidebar_drag_drop_rebase");
    case Operation::TrackRemoteBranch:
        return QStringLiteral("repository_sidebar_drag_drop_track");
    // Revert has a title but no image, so it ends in the same empty string as Undefined.
    case Operation::Revert:
    case Operation::Undefined:
        break;
    }
    return {};
}

QString VLRepositoryDraggingActionManager::titleForDraggingType(VLRepositoryDraggingActionOperation action)
{
    // The context is the name under which translations are looked up; without a matching
    // translation the English text is returned.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("VLRepositoryDraggingActionManager", text);
    };
    switch (action) {
    case Operation::ApplyPatch:
        return tr("Apply Patch");
    case Operation::ApplyStash:
        return tr("Apply Stash");
    case Operation::CherryPick:
        return tr("Cherry-Pick");
    case Operation::CreateNewBranch:
        return tr("New Branch");
    case Operation::CreateNewTag:
        return tr("New Tag");
    case Operation::Merge:
        return tr("Merge");
    case Operation::PublishTag:
    case Operation::PublishBranch:
        return tr("Publish");
    case Operation::Pull:
        return tr("Pull");
    case Operation::Push:
        return tr("Push");
    case Operation::Rebase:
        return tr("Rebase");
    case Operation::Revert:
        return tr("Revert");
    case Operation::TrackRemoteBranch:
        return tr("Track");
    case Operation::Undefined:
        break;
    }
    return {};
}
