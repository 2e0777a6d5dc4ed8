/*
 * Turns what a drag carries and the row under it into an action, and runs that action.
 * sourceOfPasteboard() reads the pasteboard into a Source, destinationForItem() classifies the
 * row, and the shared action manager maps the two to an operation or to none. acceptDrop() goes
 * through the same decision as the hover query, then perform() sends the operation either as a
 * named window command or straight to the refs and transfer commands. No drag state is kept
 * between calls, so each query reads the pasteboard and the rows as they are then.
 */
#include "VLRepositorySidebarDraggingController.h"

#include "VLGitBranch.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitRevisionPasteboardItem.h"
#include "VLGitStash.h"
#include "VLGitStashPasteboardItem.h"
#include "VLHistoryCommitListModel.h"
#include "VLRefsRepositoryCommands.h"
#include "VLRepositoryDraggingActionManager.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositoryViewController.h"
#include "VLSidebarItemPasteboardItem.h"
#include "VLTransferRepositoryCommands.h"

#include <QAction>
#include <QMimeData>

namespace {

using Type = VLRepositorySidebarItemType;
using Destination = VLRepositoryDraggingDestination;
using Operation = VLRepositoryDraggingActionOperation;

// The window's command of a later area, sent as a menu item carrying the revision would send it.
bool performRepositoryCommand(const char* command, const std::shared_ptr<VLGitRepository>& repository,
                              const QVariant& revision)
{
    const QString name = QString::fromLatin1(command);
    // A disabled command is not sent, and the false result lets the publish cases choose a push
    // instead.
    if (!VLRepositoryViewController::isRepositoryCommandEnabled(name, *repository))
        return false;
    // The sender lives on the stack, so it is valid only until the command returns. Its data is
    // one revision or a list of hashes.
    QAction sender;
    sender.setObjectName(name);
    sender.setData(revision);
    VLRepositoryViewController::performRepositoryCommand(name, repository, &sender);
    return true;
}

} // namespace

VLRepositorySidebarDraggingController::VLRepositorySidebarDraggingController(
    std::shared_ptr<VLGitRepository> repository, VLRepositorySidebarItemsController& itemsController)
    : m_repository(std::move(repository))
    , m_itemsController(itemsController)
{
}

VLRepositoryDraggingDestination
VLRepositorySidebarDraggingController::destinationForItem(const VLRepositorySidebarItem& item)
{
    switch (item.itemType()) {
    case Type::WorkingCopy:
        return Destination::WorkingCopy;
    case Type::Branch: {
        const auto branch = std::dynamic_pointer_cast<VLGitBranch>(item.representedObject());
        // A represented object that is no branch counts as an ordinary branch, not as the head.
        return branch && branch->isHead() ? Destination::HeadBranch : Destination::Branch;
    }
    case Type::BranchesGroup:
        return Destination::Branches;
    case Type::Tag:
        return Destination::Tag;
    case Type::TagsGroup:
        return Destination::Tags;
    case Type::Remote:
        return Destination::Remote;
    case Type::RemotesGroup:
        return Destination::Remotes;
    case Type::RemoteBranch:
        return Destination::RemoteBranch;
    case Type::Stashes:
        return Destination::Stashes;
    default:
        return Destination::Undefined;
    }
}

std::optional<VLRepositorySidebarDraggingController::Source>
VLRepositorySidebarDraggingController::sourceOfPasteboard(const QMimeData& pasteboard) const
{
    // The kinds are tried in order: sidebar row, stash, commit. A row that fails a check ends the
    // search, so the drag is not taken for a commit that the same pasteboard may also carry.
    if (const auto row = VLSidebarItemPasteboardItem::sidebarItemWithPasteboard(pasteboard)) {
        if (row->repositoryUUID() != m_repository->uuid())
            return std::nullopt;
        // The row must still stand for a ref of this repository under that name.
        const VLRepositorySidebarItem* item =
            m_itemsController.itemForIdentifier(row->sidebarItemIdentifier());
        const std::shared_ptr<VLGitRef> ref = item ? item->ref() : nullptr;
        // The row is looked up as it is now: if refs/heads/x was dragged and its identifier has
        // since gone or stands for refs/heads/y, the drop is refused. The empty check matters
        // because two empty names would compare equal.
        if (!ref || ref->fullRefName() != row->fullRefName() || row->fullRefName().isEmpty())
            return std::nullopt;
        Source source;
        source.multipleItems = row->numberOfItems() > 1;
        source.revision = row->fullRefName();
        source.identifier = row->sidebarItemIdentifier();
        // The kind comes from the row found here, not from the pasteboard. Rows other than
        // branches, tags and remote branches are no source.
        switch (item->itemType()) {
        case Type::Branch:
            source.source = VLRepositoryDraggingSource::Branch;
            break;
        case Type::Tag:
            source.source = VLRepositoryDraggingSource::Tag;
            break;
        case Type::RemoteBranch:
            source.source = VLRepositoryDraggingSource::RemoteBranch;
            break;
        default:
            return std::nullopt;
        }
        return source;
    }
    if (const auto stash = VLGitStashPasteboardItem::stashWithPasteboard(pasteboard)) {
        // A stash of another window's repository never applies here.
        if (stash->repository() != m_repository)
            return std::nullopt;
        Source source;
        source.source = VLRepositoryDraggingSource::Stash;
        source.revision = stash->commitHash();
        source.stash = stash;
        return source;
    }
    if (const auto revision = VLGitRevisionPasteboardItem::revisionPasteboardItemWithPasteboard(pasteboard)) {
        Source source;
        source.source = VLRepositoryDraggingSource::Commit;
        source.revision = revision->revision();
        source.revisions = VLHistoryCommitListModel::draggedCommitHashes(&pasteboard);
        // Text beside the commit lists commits only, as History's drags do.
        if (source.revisions.isEmpty() && pasteboard.hasText())
            return std::nullopt;
        // A lone commit becomes a list of one, so cherry-pick and revert can read the list in
        // either case. Three listed hashes make multipleItems true, a single one leaves it false.
        if (source.revisions.isEmpty())
            source.revisions = {source.revision};
        source.multipleItems = source.revisions.size() > 1;
        return source;
    }
    return std::nullopt;
}

std::optional<VLRepositoryDraggingAction> VLRepositorySidebarDraggingController::draggingActionForDrop(
    const QMimeData& pasteboard, const VLRepositorySidebarItem* item, bool alternateOperation) const
{
    if (!item)
        return std::nullopt;
    const std::optional<Source> source = sourceOfPasteboard(pasteboard);
    // Only sidebar rows fill in the source identifier, so the comparison concerns a row dropped on
    // itself.
    if (!source || source->identifier == item->identifier())
        return std::nullopt;
    return VLRepositoryDraggingActionManager::sharedManager().draggingActionForQuery(
        source->source, destinationForItem(*item), source->multipleItems, alternateOperation);
}

bool VLRepositorySidebarDraggingController::acceptDrop(const QMimeData& pasteboard,
                                                       const VLRepositorySidebarItem* item,
                                                       bool alternateOperation)
{
    const std::optional<VLRepositoryDraggingAction> action =
        draggingActionForDrop(pasteboard, item, alternateOperation);
    if (!action)
        return false;
    // An action exists only when the item is non-null and the pasteboard gave a source, so both
    // dereferences rely on the check above and on the pasteboard staying the same between the two
    // reads. True reports that an action was found, even if its command turns out to be disabled.
    perform(action->action, *sourceOfPasteboard(pasteboard), *item);
    return true;
}

void VLRepositorySidebarDraggingController::perform(VLRepositoryDraggingActionOperation action,
                                                    const Source& source, const VLRepositorySidebarItem& item)
{
    VLRefsRepositoryCommands& refs = VLRefsRepositoryCommands::forRepository(m_repository);
    VLTransferRepositoryCommands& transfer = VLTransferRepositoryCommands::forRepository(m_repository);
    switch (action) {
    // Merge and rebase take the single revision, which is a full ref name for a dragged row and a
    // hash for a commit.
    case Operation::Merge:
        performRepositoryCommand("mergeRevision:", m_repository, source.revision);
        break;
    case Operation::Rebase:
        performRepositoryCommand("rebaseOnRevision:", m_repository, source.revision);
        break;
    // Cherry-pick and revert take the whole list, which only commit drags fill.
    case Operation::CherryPick:
        performRepositoryCommand("cherryPickRevisions:", m_repository, source.revisions);
        break;
    case Operation::Revert:
        performRepositoryCommand("revertRevisions:", m_repository, source.revisions);
        break;
    case Operation::CreateNewBranch:
        refs.createNewBranch(source.revision);
        break;
    case Operation::CreateNewTag:
        refs.createNewTagFromRevision(source.revision);
        break;
    case Operation::PublishBranch:
        // When the publish command is disabled, the drop falls back to a plain push.
        if (!performRepositoryCommand("publishBranch:", m_repository, source.revision))
            transfer.push();
        break;
    case Operation::PublishTag:
        if (!performRepositoryCommand("publishTag:", m_repository, source.revision))
            transfer.push();
        break;
    case Operation::Push:
        transfer.push();
        break;
    case Operation::Pull:
        transfer.pullRemoteBranch(m_repository->refForFullRefName(source.revision));
        break;
    case Operation::TrackRemoteBranch:
        // The ref is looked up again by its full name, and a result that is no remote branch
        // leaves everything as it was.
        if (const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(
                m_repository->refForFullRefName(source.revision)))
            refs.trackRemoteBranch(remoteBranch);
        break;
    case Operation::ApplyStash:
        // Only a stash drag sets this pointer.
        if (source.stash)
            refs.applyStash(source.stash);
        break;
    // sourceOfPasteboard() reads no patches, so this case has nothing to act on.
    case Operation::ApplyPatch:
    case Operation::Undefined:
        break;
    }
    Q_UNUSED(item)
}
