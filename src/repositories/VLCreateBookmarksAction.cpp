/*
 * Turns a list of folders into bookmarks in two asynchronous steps. main() has the repository
 * manager fetch or create a record for each validated folder and sorts out the refused ones;
 * actionDidCreateRepositories() then imports the rest as bookmarks. The overridden
 * actionDidFinish() loads and announces the new bookmarks before the base class ends the action.
 */
#include "VLCreateBookmarksAction.h"

#include "VLBookmark.h"
#include "VLBookmarkDescription.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"

// Validation happens here, so validatedFileURLs() can be read before the action runs; main() later
// narrows that list.
VLCreateBookmarksAction::VLCreateBookmarksAction(QList<QUrl> fileURLs,
                                                 std::shared_ptr<VLBookmark> parentBookmark,
                                                 qsizetype childIndex,
                                                 std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_validatedFileURLs(VLGitRepository::validateFileURLs(fileURLs, {}, nullptr))
    , m_parentBookmark(std::move(parentBookmark))
    , m_childIndex(childIndex)
{
}

VLCreateBookmarksAction::~VLCreateBookmarksAction() = default;

void VLCreateBookmarksAction::main()
{
    // The handler below captures a raw this, so it first asks this weak pointer whether the action
    // still exists.
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    repositoryManager().fetchOrCreateRepositoryOfEachFileURL(
        m_validatedFileURLs, [this, weakSelf](const QList<ObjectID>& repositoryIDs,
                                              const QList<ErrorPtr>& lookupErrors, const ErrorPtr& error) {
            if (!weakSelf.lock())
                return;
            if (error) {
                actionDidFailWithError(error);
                return;
            }
            // A folder git refused gets no record: one made from the folder alone would be listed, and
            // its commands would run past git's refusal, which the record's Git directory skips. The
            // others are bookmarked at their records' folders, which git resolved: a Git directory
            // may name its working tree elsewhere (core.worktree), where the record is.
            QList<QUrl> found;
            // The results are matched to the folders by index. For folders A, B, C with the IDs a,
            // null, c, B goes to the refused list and A and C go on. value() yields a default ID
            // past the end, so a result list that is too short doesn't read out of range.
            for (qsizetype index = 0; index < m_validatedFileURLs.size(); ++index) {
                if (repositoryIDs.value(index).isNull()) {
                    m_refusedFileURLs.append({m_validatedFileURLs[index], lookupErrors.value(index)});
                    continue;
                }
                ErrorPtr ignored;
                const auto repository =
                    VLGitRepository::repositoryWithID(repositoryIDs[index], managedObjectContext(), &ignored);
                // If the record can't be loaded here, the folder as given is used instead.
                found.append(repository ? repository->fileURL() : m_validatedFileURLs[index]);
            }
            // Replaced only after the loop, which reads the old list by index.
            m_validatedFileURLs = found;
            actionDidCreateRepositories();
        });
}

void VLCreateBookmarksAction::actionDidCreateRepositories()
{
    QList<VLBookmarkDescription> descriptions;
    for (const auto& url : m_validatedFileURLs)
        descriptions.append(VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(url));
    const auto parentID = m_parentBookmark ? std::optional(m_parentBookmark->objectID()) : std::nullopt;
    bookmarkManager().importBookmarksFromBookmarkDescriptions(
        descriptions, parentID, m_childIndex, mainQueueIDsHandler([this](const QList<ObjectID>& bookmarkIDs) {
            // Stored first, because actionDidFinish() reads these IDs.
            m_createdBookmarkIDs = bookmarkIDs;
            actionDidFinish();
        }));
}

void VLCreateBookmarksAction::actionDidFinish()
{
    m_createdBookmarks = bookmarksWithIDs(m_createdBookmarkIDs);
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs(m_createdBookmarkIDs);
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
    // Comes last, so that createdBookmarks() is filled and the change announced when the base
    // class finishes.
    VLBookmarkAction::actionDidFinish();
}
