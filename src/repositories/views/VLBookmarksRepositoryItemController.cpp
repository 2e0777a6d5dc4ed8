/*
 * Turns a bookmark's repository into a list of settings rows and rebuilds the list when a value
 * behind it changes. reload() first records what the repository object already knows, then starts
 * at most one background read: git's refusal, the branch of a repository without commits, or the
 * latest commit. Results and plain values alike go into m_stateManager, and each change follows
 * one order: set the values, call updateSettingsItemsIfNeeded, then commit, since the rebuild
 * happens only while uncommitted changes exist. Late results are turned away by the shared alive
 * flag and by the session's check of their task.
 */
#include "VLBookmarksRepositoryItemController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "VLBackgroundTask.h"
#include "VLBookmark.h"
#include "VLBookmarksRepositoryItemControllerDelegate.h"
#include "VLBookmarksViewHelpers.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitCommitHelpers.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include "VLGitRepositoryValidator.h"
#include "VLGitUser.h"
#include "VLGitWorkingTree.h"
#include "VLSettingsGitUserItem.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsTextValueItem.h"
#include "VLSettingsURLItem.h"
#include "VLSettingsWarningItem.h"
#include "ZODivBranchCommands.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Names of the values kept in m_stateManager. Some, such as the location, serve only to detect a
// change, as the rows read the repository itself; those of the background reads are the rows'
// source too.
constexpr char BookmarkIDKey[] = "bookmarkID";
constexpr char LastOpenedKey[] = "lastOpened";
constexpr char UserDescriptionKey[] = "userDescription";
constexpr char CommitterIdentityKey[] = "committerIdentity";
constexpr char LocationKey[] = "location";
constexpr char CurrentBranchKey[] = "currentBranch";
constexpr char StatusKey[] = "status";
// Why the last status could not be read, as git said it; empty when it was read.
constexpr char StatusErrorKey[] = "statusError";
constexpr char LatestCommitKey[] = "latestCommit";
constexpr char LatestCommitErrorKey[] = "latestCommitError";
constexpr char UnbornBranchKey[] = "unbornBranch";
constexpr char RefusedForOwnerKey[] = "refusedForOwner";
constexpr char LoadCommitInfoTaskName[] = "kBackgroundTaskNameLoadCommitInfo";
constexpr char ReadHeadTaskName[] = "kBackgroundTaskNameReadHead";
constexpr char LookUpRefusalTaskName[] = "kBackgroundTaskNameLookUpRefusal";

QString tr(const char* text)
{
    return QCoreApplication::translate("VLBookmarksRepositoryItemController", text);
}

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

// Whether git refused the repository for its owner, as the error or one beneath it says.
bool isRefusedForOwner(const ErrorPtr& error)
{
    // Git's output may hang on a deeper cause, so the walk goes down to the last underlying error;
    // a null error ends it at once with false.
    for (ErrorPtr cause = error; cause; cause = cause->underlyingError())
        if (ZODivErrorClassifier::reportsDubiousOwnership(
                cause->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)).toString()))
            return true;
    return false;
}

// Git's own words for why a status or commit could not be read, else the error's reason; empty for none.
QString gitErrorReason(const ErrorPtr& error)
{
    if (!error)
        return {};
    const QString said =
        error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString().trimmed();
    if (!said.isEmpty())
        return said;
    // The description is the last resort. makeSettingsItems takes an empty reason as a successful
    // read.
    const QString reason = error->localizedFailureReason();
    return reason.isEmpty() ? error->localizedDescription() : reason;
}

// The path with the home folder written "~", only where the home folder is a whole prefix.
QString abbreviatedPath(const QString& path)
{
    // With a home of /home/me, /home/me/src becomes ~/src, while /home/melon stays whole because
    // the slash is part of the test.
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    if (path.startsWith(home + QLatin1Char('/')))
        return QLatin1Char('~') + path.mid(home.size());
    return path;
}

template <typename Item> std::shared_ptr<Item> makeItem(const QString& title)
{
    return std::make_shared<Item>(title);
}

} // namespace

VLBookmarksRepositoryItemController::VLBookmarksRepositoryItemController() = default;

// Callbacks still under way hold a copy of the pointer to this flag. They test it before they
// touch a member, so one that arrives after the destruction returns at once.
VLBookmarksRepositoryItemController::~VLBookmarksRepositoryItemController()
{
    *m_alive = false;
}

void VLBookmarksRepositoryItemController::reload()
{
    // Comes first, so that reads begun by an earlier reload fail validateTask and cannot write
    // into the state of the new one.
    cancel();
    // The identity row's profiles are read when its menu opens, so they are never stale and
    // take no part in the state.
    updateStateForSynchronouslyLoadedItems();
    updateStateForAsynchronouslyLoadedItems();
}

void VLBookmarksRepositoryItemController::cancel()
{
    m_backgroundSession.restartSession();
}

void VLBookmarksRepositoryItemController::updateStateForSynchronouslyLoadedItems()
{
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    m_stateManager.setObject(key(BookmarkIDKey),
                             m_bookmark ? m_bookmark->objectID().uriRepresentation().toString() : QString());
    // The values reset here come from background reads and belong to the former bookmark; left in
    // place they would show its commit date until the new read ends. A reload of the same bookmark
    // keeps them, so its rows do not go blank meanwhile.
    if (m_stateManager.hasChangedValueForKey(key(BookmarkIDKey))) {
        m_stateManager.setObject(key(LatestCommitKey), QVariant());
        m_stateManager.setObject(key(LatestCommitErrorKey), QVariant());
        m_stateManager.setObject(key(UnbornBranchKey), QVariant());
        m_stateManager.setBool(key(RefusedForOwnerKey), false);
    }
    // Without a repository the remaining values stay as they were; makeSettingsItems then returns
    // no rows and reads none of them.
    if (repository) {
        m_stateManager.setObject(key(LastOpenedKey), repository->lastOpenedDate());
        m_stateManager.setObject(key(UserDescriptionKey), repository->userDescription());
        const auto user = repository->user();
        // One list for all three parts, so a change of name, email or key alone is noticed.
        m_stateManager.setObject(key(CommitterIdentityKey),
                                 user ? QStringList{user->name(), user->email(), user->gpgKeyFingerprint()}
                                      : QStringList());
        m_stateManager.setObject(key(LocationKey), repository->fileURL().toLocalFile());
        const auto head = repository->headBranch();
        // The hash is included so that a new commit on the same branch counts as a change.
        m_stateManager.setObject(key(CurrentBranchKey),
                                 head ? head->refName() + QLatin1Char('\n') + head->commitHash() : QString());
        m_stateManager.setInteger(key(StatusKey),
                                  qint64(repository->workingTree().numberOfChangedWorkingTreeEntries()));
        m_stateManager.setObject(key(StatusErrorKey),
                                 gitErrorReason(repository->workingTree().lastLoadError()));
        // The validity and the remotes decide rows of their own.
        m_stateManager.setBool(QStringLiteral("valid"), repository->isValid());
        // One line for each remote, its name and URL split by a tab, so a renamed, added or
        // redirected remote changes the text.
        QStringList remotes;
        for (const auto& remote : repository->allRemotesSortedByName())
            remotes << remote->name() + QLatin1Char('\t') + remote->url();
        m_stateManager.setObject(QStringLiteral("remotes"), remotes.join(QLatin1Char('\n')));
    }
    updateSettingsItemsIfNeeded();
    // Must follow the update: after it the values no longer count as changed, and the rows would
    // not be rebuilt.
    m_stateManager.commit();
}

void VLBookmarksRepositoryItemController::updateStateForAsynchronouslyLoadedItems()
{
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    // Only a folder that still exists is worth asking about; a missing one is already explained by
    // the warning row.
    if (repository && !repository->isValid() && QFileInfo(repository->fileURL().toLocalFile()).isDir()) {
        lookUpRefusal(repository);
        return;
    }
    const auto head = repository ? repository->headBranch() : nullptr;
    // A bare repository is left out, as it has no Current Branch row to fill.
    if (!head && repository && repository->isValid() && !repository->isBare()) {
        readUnbornBranch(repository);
        return;
    }
    if (!head || head->revision().isEmpty() || !repository->isValid())
        return;
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadCommitInfoTaskName));
    m_backgroundSession.addTask(task);
    VLGitHistoryManager::managerWithRepository(repository)->loadCommitForRevision(
        head->revision(), false, [this, alive = m_alive, task](const VLGitCommit& commit, const ErrorPtr& error) {
            // The result is copied and passed to the main queue, because the two handlers assert
            // the main thread and change the rows.
            MainQueue::async([this, alive, task, commit, error] {
                if (!*alive)
                    return;
                if (error)
                    controllerDidFailToLoadCommit(error, task);
                else
                    controllerDidLoadCommit(commit, task);
            });
        });
}

// A folder that is there but no longer taken may be another user's repository, which git refuses
// (unless safe.directory names it): asking git for its HEAD, by its folder, gives git's reason.
void VLBookmarksRepositoryItemController::lookUpRefusal(const std::shared_ptr<VLGitRepository>& repository)
{
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LookUpRefusalTaskName));
    m_backgroundSession.addTask(task);
    VLGitRepositoryManager().readHead(
        repository, [this, alive = m_alive, task](const ZODivHead&, const ErrorPtr& error) {
            // The flag has to be tested first: after destruction even m_backgroundSession must not
            // be touched.
            if (!*alive || !m_backgroundSession.validateTask(task))
                return;
            // Any other outcome, success included, stores false and so clears an earlier refusal.
            m_stateManager.setBool(key(RefusedForOwnerKey), isRefusedForOwner(error));
            updateSettingsItemsIfNeeded();
            m_stateManager.commit();
            m_backgroundSession.removeTask(task);
        });
}

// Before the first commit git lists no branch, yet HEAD names the branch that commit will start.
void VLBookmarksRepositoryItemController::readUnbornBranch(const std::shared_ptr<VLGitRepository>& repository)
{
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(ReadHeadTaskName));
    m_backgroundSession.addTask(task);
    VLGitRepositoryManager().readHead(repository, [this, alive = m_alive, task](const ZODivHead& head,
                                                                               const ErrorPtr& error) {
        if (!*alive || !m_backgroundSession.validateTask(task))
            return;
        if (!error && head.commitHash.isEmpty()) {
            // The Current Branch row reads this name only while headBranch() is null; once there
            // is a commit, the real branch takes its place.
            m_stateManager.setObject(key(UnbornBranchKey), head.branchName);
            updateSettingsItemsIfNeeded();
            m_stateManager.commit();
        }
        // Done on failure as well, or the session would keep a finished task.
        m_backgroundSession.removeTask(task);
    });
}

void VLBookmarksRepositoryItemController::controllerDidLoadCommit(const VLGitCommit& commit,
                                                                  const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    // A reload or cancel() while the read ran makes its task invalid, and the result may belong to
    // another bookmark.
    if (!m_backgroundSession.validateTask(task))
        return;
    m_stateManager.setObject(key(LatestCommitKey), commit.committerDate());
    // The row prefers an error to a date, so an old error would go on hiding the commit just read.
    m_stateManager.setObject(key(LatestCommitErrorKey), QVariant());
    updateSettingsItemsIfNeeded();
    m_stateManager.commit();
    m_backgroundSession.removeTask(task);
}

void VLBookmarksRepositoryItemController::controllerDidFailToLoadCommit(
    const ErrorPtr& error, const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    // An empty row read as a repository without commits.
    m_stateManager.setObject(key(LatestCommitErrorKey), gitErrorReason(error));
    // A date stored earlier remains, but the row shows the error until a read succeeds or the
    // bookmark changes.
    updateSettingsItemsIfNeeded();
    m_stateManager.commit();
    m_backgroundSession.removeTask(task);
}

void VLBookmarksRepositoryItemController::updateSettingsItemsIfNeeded()
{
    if (!m_stateManager.hasChanges())
        return;
    // The whole list is replaced, not patched: earlier row objects do not follow later changes.
    m_items = makeSettingsItems();
    // The delegate is called before the caller commits, so it finds the new rows in place while
    // the state still counts as changed.
    if (m_delegate)
        m_delegate->bookmarksRepositoryItemControllerDidUpdate();
}

QList<std::shared_ptr<VLSettingsItem>> VLBookmarksRepositoryItemController::makeSettingsItems() const
{
    QList<std::shared_ptr<VLSettingsItem>> items;
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    if (!repository)
        return items;
    const bool isValid = repository->isValid();
    if (!isValid) {
        // The refusal wins over damage, and damage over absence. The flag comes from
        // lookUpRefusal, so the first build may give another reason until git has answered.
        const bool isRefused = m_stateManager.boolForKey(key(RefusedForOwnerKey));
        const auto damage = VLGitRepositoryValidator::repositoryDamage(repository->fileURL().toLocalFile());
        auto warning = std::make_shared<VLSettingsWarningItem>(
            isRefused ? tr("Git refuses to open this repository: another user owns it, and safe.directory "
                           "does not name it.")
            : damage  ? damage->reason
                      : tr("Repository does not exist."));
        // The folder is where it was: there is nothing to locate.
        if (!isRefused && !damage)
            warning->addActionWithTitle(tr("Locate…"), QStringLiteral("locateRepository:"), m_target);
        warning->addActionWithTitle(tr("Refresh"), QStringLiteral("reloadRepository:"), m_target);
        warning->addActionWithTitle(tr("Remove"), QStringLiteral("deleteRepository:"), m_target);
        // What to do about a missing folder is there without the pointer over the row.
        warning->setAutomaticallyHidesActions(false);
        items.append(warning);
    }
    auto general = makeItem<VLSettingsGroupItem>(tr("Repository"));
    general->setAutomaticallyHidesActions(false);
    if (isValid) {
        general->addActionWithTitle(tr("Open"), QStringLiteral("openRepository:"), m_target);
        general->addActionWithTitle(tr("Delete"), QStringLiteral("deleteRepository:"), m_target);
    }
    // The group is present for an invalid repository too, but without actions: the warning row
    // above offers Remove in place of Delete, with the same action name.
    items.append(general);
    auto location = makeItem<VLSettingsURLItem>(tr("Location"));
    location->setDisplayName(abbreviatedPath(repository->fileURL().toLocalFile()));
    location->setUrl(repository->fileURL());
    items.append(location);
    auto lastOpened = makeItem<VLSettingsTextValueItem>(tr("Last Opened"));
    lastOpened->setStringValue(
        VLBookmarksViewHelpers::localizedLastOpenedDateStringValueFromDate(repository->lastOpenedDate()));
    items.append(lastOpened);
    auto lastCommit = makeItem<VLSettingsTextValueItem>(tr("Last Commit"));
    if (const QString reason = m_stateManager.objectForKey(key(LatestCommitErrorKey)).toString();
        !reason.isEmpty())
        lastCommit->setStringValue(tr("Could not be read: %1").arg(reason));
    else
        lastCommit->setStringValue(VLBookmarksViewHelpers::localizedLastOpenedDateStringValueFromDate(
            m_stateManager.objectForKey(key(LatestCommitKey)).toDateTime()));
    items.append(lastCommit);
    // The rows below need a readable repository. An invalid one ends here with five: the warning,
    // the group, Location, Last Opened and Last Commit.
    if (!isValid)
        return items;

    auto description = makeItem<VLSettingsTextValueItem>(tr("User Description"));
    description->setStringValue(repository->userDescription());
    description->addActionWithTitle(tr("Edit"), QStringLiteral("editDescription:"), m_target);
    items.append(description);
    auto identity = makeItem<VLSettingsGitUserItem>(tr("Committer Identity"));
    if (const auto user = repository->user()) {
        identity->setUserName(user->name());
        identity->setUserEmailAddress(user->email());
        identity->setUserGPGKey(user->gpgKeyFingerprint());
    }
    identity->setRepository(repository);
    identity->addActionWithTitle(tr("Edit"), QStringLiteral("editUser:"), m_target);
    items.append(identity);

    if (!repository->isBare()) {
        items.append(makeItem<VLSettingsGroupItem>(tr("Working Copy")));
        auto branch = makeItem<VLSettingsTextValueItem>(tr("Current Branch"));
        if (const auto head = repository->headBranch())
            branch->setStringValue(head->isDetached()
                                       ? QStringLiteral("%1 (detached)")
                                             .arg(VLGitCommitHelpers::shortCommitHashFromCommitHash(head->commitHash()))
                                       : head->refName());
        else
            branch->setStringValue(m_stateManager.objectForKey(key(UnbornBranchKey)).toString());
        items.append(branch);
        auto status = makeItem<VLSettingsTextValueItem>(tr("Status"));
        const qint64 changed = m_stateManager.integerForKey(key(StatusKey));
        // A status git could not read is no clean working copy (a configuration it cannot parse
        // fails every run).
        if (const QString reason = m_stateManager.objectForKey(key(StatusErrorKey)).toString();
            !reason.isEmpty()) {
            status->setStringValue(tr("Could not be read: %1").arg(reason));
        } else if (changed > 0) {
            // A count of 1 gives "1 changed file" and 3 gives "3 changed files".
            status->setStringValue(QStringLiteral("%1 changed %2")
                                       .arg(changed)
                                       .arg(changed == 1 ? QStringLiteral("file") : QStringLiteral("files")));
        } else {
            status->setStringValue(tr("No changes"));
            status->setEnabled(false);
        }
        items.append(status);
    }
    items.append(makeItem<VLSettingsGroupItem>(tr("Remotes")));
    addRemoteItems(items, *repository);
    return items;
}

void VLBookmarksRepositoryItemController::addRemoteItems(QList<std::shared_ptr<VLSettingsItem>>& items,
                                                         const VLGitRepository& repository) const
{
    for (const auto& remote : repository.allRemotesSortedByRelevance()) {
        auto row = makeItem<VLSettingsTextValueItem>(remote->name());
        const QString url = remote->url();
        row->setStringValue(url);
        const QUrl webURL = webURLForRemoteURL(url);
        // A remote without a web address, such as a local path, gets a plain row with no action.
        if (webURL.isValid()) {
            row->setRepresentedObject(webURL);
            row->addActionWithTitle(tr("View in Browser"), QStringLiteral("revealRemoteInBrowser:"), m_target);
        }
        items.append(row);
    }
}

QUrl VLBookmarksRepositoryItemController::webURLForRemoteURL(const QString& remoteURL)
{
    QString host;
    QString path;
    const QUrl url(remoteURL, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // A remote such as server:team/app.git, written without a user, may parse with "server" as its
    // scheme. That is not among the four listed, so it goes to the scp-like branch.
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                          scheme == QLatin1String("ssh") || scheme == QLatin1String("git"))) {
        host = url.host();
        path = url.path();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            // The scheme and a port are kept here, while a user name, password, query and fragment
            // are cut so that none of them reaches the browser.
            QUrl web = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
            if (web.path().endsWith(QLatin1String(".git")))
                web.setPath(web.path().chopped(4));
            return web.host().isEmpty() ? QUrl() : web;
        }
    } else {
        // scp-like "user@host:owner/name.git"; a colon after a slash makes it a local path.
        static const QRegularExpression scpLike(QStringLiteral("^(?:[^@/:]+@)?([A-Za-z0-9.-]+):(?!/)([^\\s]+)$"));
        // The text server:team/app.git gives the host "server" and the path "/team/app.git". A
        // slash right after the colon is rejected, which also turns away file URLs.
        const auto match = scpLike.match(remoteURL);
        if (!match.hasMatch())
            return {};
        host = match.captured(1);
        path = QLatin1Char('/') + match.captured(2);
    }
    // A path of a lone slash names no repository.
    if (host.isEmpty() || path.size() < 2)
        return {};
    if (path.endsWith(QLatin1String(".git")))
        path.chop(4);
    // Built from host and path alone: the port of an ssh or git URL belongs to that service, not
    // to a web page. The path "/team/app.git" has become "/team/app" by now.
    QUrl web;
    web.setScheme(QStringLiteral("https"));
    web.setHost(host);
    web.setPath(path);
    return web.isValid() ? web : QUrl();
}
