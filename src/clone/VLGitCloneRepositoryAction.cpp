/*
 * Carries a clone from its destination to a bookmarked repository in a chain of asynchronous
 * steps: check the destination, find or create the record, make sure of a bookmark, run the clone,
 * reload the repository and then its remotes, and store the connection for the cloned remote. Each
 * step starts the next from its completion handler. A failure goes to actionDidFailWithError,
 * where cleanup uses m_repository, m_didCreateRepository and m_bookmarkID to undo only what this
 * run added. Those members therefore have to be set before the step that follows them starts.
 */
#include "VLGitCloneRepositoryAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLBookmarkManager.h"
#include "VLCloneDestinationInputValidator.h"
#include "VLGitCloneManager.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A repository git left at the destination; checked without git, on the main thread.
bool holdsRepository(const QUrl& destinationURL)
{
    const QDir folder(destinationURL.toLocalFile());
    // An ordinary clone is known by its .git entry, be it a folder or a file. A bare one has none,
    // so it takes both HEAD and an objects folder; a file that merely happens to be called HEAD is
    // not enough.
    return QFileInfo::exists(folder.filePath(QStringLiteral(".git"))) ||
           (QFileInfo::exists(folder.filePath(QStringLiteral("HEAD"))) &&
            QFileInfo(folder.filePath(QStringLiteral("objects"))).isDir());
}

// The destination with the links on its way resolved, as git names the clone: the record must name
// the folder so too, or that folder added later would be listed a second time.
QUrl resolvedDestinationURL(const QUrl& destinationURL)
{
    if (!destinationURL.isLocalFile())
        return destinationURL;
    // canonicalFilePath answers an empty string for a path that does not exist, and a clone's
    // destination usually does not yet. So the loop climbs to the nearest existing folder and
    // collects the names it passes. With /link pointing to /data, /link/new/repo stops at /link
    // with "new" and "repo" missing, and becomes /data/new/repo. The second condition ends the
    // climb at the root, which is its own parent.
    QString existing = QDir::cleanPath(destinationURL.toLocalFile());
    QStringList missing;
    while (!QFileInfo::exists(existing) && QFileInfo(existing).path() != existing) {
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    if (resolved.isEmpty())
        return destinationURL;
    // When nothing was missing, the join leaves a trailing slash, which cleanPath takes off.
    return QUrl::fromLocalFile(QDir::cleanPath(resolved + QLatin1Char('/') + missing.join(QLatin1Char('/'))));
}

} // namespace

VLGitCloneRepositoryAction::VLGitCloneRepositoryAction(VLGitRemoteConnectionPtr remoteConnection,
                                                       QUrl destinationURL, QVariantMap options)
    : m_remoteConnection(std::move(remoteConnection))
    , m_destinationURL(resolvedDestinationURL(destinationURL))
    , m_options(std::move(options))
    , m_cloneManager(std::make_unique<VLGitCloneManager>())
{
    VL_PARAMETER_ASSERT(m_remoteConnection != nullptr, "remoteConnection");
}

VLGitCloneRepositoryAction::~VLGitCloneRepositoryAction() = default;

// Wraps a step as a completion handler: an error ends the action, success runs the step, both on
// the main queue. The action must be owned by a shared_ptr, because otherwise weak_from_this is
// empty and each step would be dropped silently.
std::function<void(const ErrorPtr&)> VLGitCloneRepositoryAction::onMainQueue(std::function<void()> next)
{
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    return [this, weakSelf, next = std::move(next)](const ErrorPtr& error) {
        MainQueue::async([this, weakSelf, next, error] {
            // Tested when the queued block runs and not when the handler is called, since the
            // action may go away in between. Nothing may touch this before the test.
            if (!weakSelf.lock())
                return;
            if (error)
                actionDidFailWithError(error);
            else
                next();
        });
    };
}

void VLGitCloneRepositoryAction::main()
{
    // Restarts and links come without a dialogue: nothing is created before the destination passes.
    VLCloneDestinationInputValidator validator;
    validator.destinationURL = m_destinationURL;
    ErrorPtr error;
    if (!validator.validate(&error)) {
        // Calls the base class directly: nothing has been created yet, so there is nothing to
        // clean up.
        VLAction::actionDidFailWithError(error);
        return;
    }
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    VLGitRepositoryManager().fetchOrCreateCloneDestinationRepositoryWithFileURL(
        m_destinationURL,
        [this, weakSelf](const ObjectID& repositoryID, bool didCreate, const ErrorPtr& error) {
            if (!weakSelf.lock())
                return;
            if (error) {
                actionDidFailWithError(error);
                return;
            }
            // Set before the next step, whose failure would lead to cleanup, which reads it.
            m_didCreateRepository = didCreate;
            actionDidCreateRepositoryWithID(repositoryID);
        });
}

void VLGitCloneRepositoryAction::actionDidCreateRepositoryWithID(const ObjectID& repositoryID)
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    m_repository =
        VLGitRepository::repositoryWithID(repositoryID, *ManagedObjectContext::mainContext(), &error);
    if (!m_repository) {
        actionDidFailWithError(error);
        return;
    }
    // A record that has a bookmark keeps it: only a bookmark made now is this action's to remove.
    if (m_repository->bookmark()) {
        // The null identifier tells cleanup that there is no bookmark to delete.
        actionDidCreateBookmarkWithID(ObjectID());
        return;
    }
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    VLBookmarkManager::defaultManager().createBookmarkWithTitle(
        QString(), repositoryID, std::nullopt,
        [this, weakSelf](const ObjectID& bookmarkID, const ErrorPtr& error) {
            // The next step asserts the main thread, so the answer is brought there first.
            MainQueue::async([this, weakSelf, bookmarkID, error] {
                if (!weakSelf.lock())
                    return;
                if (error)
                    actionDidFailWithError(error);
                else
                    actionDidCreateBookmarkWithID(bookmarkID);
            });
        });
}

void VLGitCloneRepositoryAction::actionDidCreateBookmarkWithID(const ObjectID& bookmarkID)
{
    VL_ASSERT_MAIN_THREAD();
    // Recorded before the clone starts, so that a failed or cancelled clone can take the bookmark
    // back.
    m_bookmarkID = bookmarkID;
    m_cloneIdentifier = startClone(*m_cloneManager, onMainQueue([this] { actionDidCloneRepository(); }));
}

QString VLGitCloneRepositoryAction::startClone(VLGitCloneManager& cloneManager,
                                               std::function<void(const ErrorPtr&)> handler)
{
    return cloneManager.cloneRepositoryAtRemoteURL(m_remoteConnection->remoteURL, m_destinationURL,
                                                   m_remoteConnection, m_options, std::move(handler));
}

void VLGitCloneRepositoryAction::actionDidCloneRepository()
{
    // The record was found or made before git ran, so it is brought up to date with the clone
    // first. The remotes follow, as clonedRemote reads them from this record.
    VLGitRepositoryManager().reloadRepository(m_repository,
                                              onMainQueue([this] { actionDidReloadRepository(); }));
}

void VLGitCloneRepositoryAction::actionDidReloadRepository()
{
    VLGitRemoteManager::managerWithRepository(m_repository)->reloadWithCompletionHandler(onMainQueue([this] {
        actionDidReloadRemotes();
    }));
}

std::shared_ptr<VLGitRemote> VLGitCloneRepositoryAction::clonedRemote() const
{
    if (auto origin = m_repository->remoteForName(QStringLiteral("origin")))
        return origin;
    // git names the clone's remote after the user's clone.defaultRemoteName; a fresh clone has
    // that one remote.
    const auto remotes = m_repository->allRemotes();
    // With several remotes and none called origin there is no telling which one was cloned, so
    // none is chosen.
    return remotes.size() == 1 ? remotes.first() : nullptr;
}

void VLGitCloneRepositoryAction::actionDidReloadRemotes()
{
    const auto remote = clonedRemote();
    // The clone itself succeeded, so a remote that cannot be determined ends the action well, just
    // without a stored connection.
    if (!remote) {
        actionDidFinish();
        return;
    }
    // If storing fails, the action ends with that error, but cleanup finds the repository at the
    // destination and keeps it.
    VLGitRemoteManager::managerWithRepository(m_repository)
        ->storeRemoteConnection(m_remoteConnection, VLGitRemoteInfo::remoteInfoWithRemote(*remote),
                                VLGitRemoteConnectionType::Downstream, onMainQueue([this] {
                                    // The backup is a copy for the user; a missing backup file
                                    // does not undo a clone.
                                    VLBookmarkManager::defaultManager().createBackupWithCompletionHandler({});
                                    actionDidFinish();
                                }));
}

void VLGitCloneRepositoryAction::actionDidFailWithError(const ErrorPtr& error)
{
    cleanup();
    VLAction::actionDidFailWithError(error);
}

void VLGitCloneRepositoryAction::cleanup()
{
    // Failures before the record was fetched end here.
    if (!m_repository)
        return;
    // A clone that failed part way (a submodule's, say) keeps its repository and bookmark, which
    // the bookmarks' backup then lists too.
    if (holdsRepository(m_destinationURL)) {
        VLBookmarkManager::defaultManager().createBackupWithCompletionHandler({});
        return;
    }
    // A record made by this run is removed whole. One that was there before stays, and loses only
    // a bookmark made in this run. Errors of either removal are ignored, so the user is told of
    // the failure that led here.
    if (m_didCreateRepository) {
        // The record's bookmark goes with it.
        VLGitRepositoryManager().removeRepositories({m_repository}, [](const ErrorPtr&) {});
        return;
    }
    if (!m_bookmarkID.isNull())
        VLBookmarkManager::defaultManager().deleteBookmarksWithIDs({m_bookmarkID}, [](const ErrorPtr&) {});
}
