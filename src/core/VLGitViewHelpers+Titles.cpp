/*
 * Builds the texts that name repositories, branches, refspecs and remote activities, reading the
 * records afresh on each call. The titles build on one another: a repository's display title also
 * opens its navigation bar title and decides which other repositories count as namesakes. A
 * branch's title serves both the navigation bar and HEAD, where a running rebase takes precedence.
 * The two activity titles share one builder and differ only in how they write the refspec.
 */
#include "VLGitViewHelpers.h"

#include "FetchRequest.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLGitBranch.h"
#include "VLGitCommitRefDecorator.h"
#include "VLGitHelpers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {

// Compared with the activity's status(), so these must stay equal to the values recorded there.
constexpr qint64 failedStatus = 2;
constexpr qint64 finishedStatus = 3;
constexpr qint64 cancelledStatus = 4;
constexpr qint64 stoppedStatus = 5;

QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitViewHelpers", text);
}

// Returns the untranslated literal: QT_TRANSLATE_NOOP only marks it for the translation tools, and
// localized() looks it up at run time in the same context. Null, for a value outside the cases,
// leaves the action out of the title.
const char* actionWord(VLGitRemoteOperationType type, bool finished)
{
    switch (type) {
    case VLGitRemoteOperationType::Fetch:
        return finished ? QT_TRANSLATE_NOOP("VLGitViewHelpers", "Fetched")
                        : QT_TRANSLATE_NOOP("VLGitViewHelpers", "Fetching");
    case VLGitRemoteOperationType::Push:
        return finished ? QT_TRANSLATE_NOOP("VLGitViewHelpers", "Pushed")
                        : QT_TRANSLATE_NOOP("VLGitViewHelpers", "Pushing");
    case VLGitRemoteOperationType::Pull:
        return finished ? QT_TRANSLATE_NOOP("VLGitViewHelpers", "Pulled")
                        : QT_TRANSLATE_NOOP("VLGitViewHelpers", "Pulling");
    case VLGitRemoteOperationType::LFSFetch:
        return finished ? QT_TRANSLATE_NOOP("VLGitViewHelpers", "LFS: Fetched")
                        : QT_TRANSLATE_NOOP("VLGitViewHelpers", "LFS: Fetching");
    case VLGitRemoteOperationType::LFSPush:
        return finished ? QT_TRANSLATE_NOOP("VLGitViewHelpers", "LFS: Pushed")
                        : QT_TRANSLATE_NOOP("VLGitViewHelpers", "LFS: Pushing");
    case VLGitRemoteOperationType::LFSPull:
        return finished ? QT_TRANSLATE_NOOP("VLGitViewHelpers", "LFS: Pulled")
                        : QT_TRANSLATE_NOOP("VLGitViewHelpers", "LFS: Pulling");
    }
    return nullptr;
}

QString remoteActivityTitle(const VLGitRemoteActivity& activity, const QString& refSpec,
                            bool wentPartlyThrough)
{
    QStringList words;
    // Only the finished status takes the past form, so a failed fetch from "origin" reads
    // "Fetching origin failed".
    if (const char* action = actionWord(activity.operationType(), activity.status() == finishedStatus))
        words << localized(action);
    // A linked remote's present name wins; the name recorded on the activity stands in only when
    // no remote is linked. An empty name adds no word, which avoids a double space.
    const std::shared_ptr<VLGitRemote> remote = activity.remote();
    if (const QString name = remote ? remote->name() : activity.remoteName(); !name.isEmpty())
        words << name;
    if (!refSpec.isEmpty())
        words << refSpec;
    // Any other status adds no word. The interrupted flag matters only for a cancelled activity,
    // and wentPartlyThrough only for a failed one.
    if (activity.status() == cancelledStatus)
        words << (activity.isInterrupted() ? localized("interrupted") : localized("cancelled"));
    else if (activity.status() == failedStatus)
        words << (wentPartlyThrough ? localized("partly refused") : localized("failed"));
    else if (activity.status() == stoppedStatus)
        words << localized("stopped on conflicts");
    return words.join(QLatin1Char(' '));
}

} // namespace

QString VLGitViewHelpers::displayTitleForRepository(const VLGitRepository& repository)
{
    const std::shared_ptr<VLBookmark> bookmark = repository.bookmark();
    if (bookmark && !bookmark->name().isEmpty())
        return bookmark->name();
    return repository.name();
}

QString VLGitViewHelpers::distinguishingFolder(const QString& folder, const QStringList& otherFolders)
{
    if (otherFolders.isEmpty())
        return {};
    // Comparing whole components keeps "app" from matching the end of "myapp", and cleaning first
    // makes a trailing slash irrelevant.
    const auto partsOf = [](const QString& path) {
        return QDir::cleanPath(path).split(u'/', Qt::SkipEmptyParts);
    };
    const QStringList parts = partsOf(folder);
    QList<QStringList> others;
    for (const QString& other : otherFolders)
        others.append(partsOf(other));
    // From the parent and its folder up, until no other path ends the same way.
    for (qsizetype count = std::min<qsizetype>(2, parts.size()); count <= parts.size(); ++count) {
        // For "/work/app" against "/old/app", the two-part end "work/app" is already unique. For
        // "/y/work/app" against "/x/work/app" it is not, so the next round takes three parts and
        // returns "y/work/app".
        const QStringList end = parts.mid(parts.size() - count);
        if (std::none_of(others.cbegin(), others.cend(), [&](const QStringList& other) {
                // The size test must come first: a shorter path cannot share an end this long, and
                // mid() would get a negative start.
                return other.size() >= count && other.mid(other.size() - count) == end;
            }))
            return end.join(u'/');
    }
    // Reached when even the whole path is the end of another one, as "/a/b" is of "/x/a/b", or
    // when the folder has no components at all.
    return QDir::cleanPath(folder);
}

QString VLGitViewHelpers::distinguishingFolderForRepository(const VLGitRepository& repository)
{
    const auto context = repository.managedObjectContext();
    if (!context)
        return {};
    const QString title = displayTitleForRepository(repository);
    // Titles update on every change of a window's repository, on the main thread: the store picks
    // the few bookmarks that can go by this title (an unnamed one goes by its folder's name).
    const QString name = QStringLiteral("name");
    const auto bookmarks =
        context->fetch<VLBookmark>(Predicate::equal(name, title) ||
                                       Predicate::equal(name, QStringLiteral("")) || Predicate::isNull(name),
                                   {}, nullptr);
    // A failed fetch is treated like having no namesakes: the title simply goes without a folder.
    if (!bookmarks)
        return {};
    const QString folder = repository.fileURL().toLocalFile();
    QStringList otherFolders;
    for (const auto& bookmark : *bookmarks) {
        const auto other = bookmark->repository();
        // The repository itself is left out, both as this object and as another record with the
        // same URL; its own path among the others would leave no end unique. The title is compared
        // again because the query lets in every unnamed bookmark, whatever its repository is
        // called.
        if (other && other.get() != &repository && other->fileURL() != repository.fileURL() &&
            displayTitleForRepository(*other) == title)
            otherFolders.append(other->fileURL().toLocalFile());
    }
    return distinguishingFolder(folder, otherFolders);
}

QString VLGitViewHelpers::navigationBarTitleForRepository(const VLGitRepository& repository)
{
    const QString title = displayTitleForRepository(repository);
    const std::shared_ptr<VLGitBranch> headBranch = repository.headBranch();
    if (!headBranch)
        return title;
    // arg() applies to the suffix alone, before the joining, so a "%1" inside the repository's
    // title stays as it is.
    return title + QStringLiteral(" (%1)").arg(displayTitleForBranch(*headBranch));
}

QString VLGitViewHelpers::displayTitleForRef(const VLGitRef& ref)
{
    return ref.revision();
}

QString VLGitViewHelpers::displayTitleForBranch(const VLGitBranch& branch)
{
    if (branch.isDetached())
        return localized("%1 (detached)").arg(shortCommitHashFromCommitHash(branch.commitHash()));
    return branch.refName();
}

QString VLGitViewHelpers::displayTitleForHEADOfRepository(const VLGitRepository& repository)
{
    const std::shared_ptr<VLGitBranch> head = repository.headBranch();
    if (!head)
        return {};
    // A rebase detaches HEAD, so the branch title alone would show only a short hash; the rebased
    // branch's name is preferred when known.
    const QString rebasing = rebasingTitleForRepository(repository);
    return rebasing.isEmpty() ? displayTitleForBranch(*head) : rebasing;
}

QString VLGitViewHelpers::rebasingTitleForRepository(const VLGitRepository& repository)
{
    const std::shared_ptr<VLGitBranch> head = repository.headBranch();
    const auto& status = repository.workingTree().mergeStatus();
    const QString heads = QStringLiteral("refs/heads/");
    // Every condition is needed for a name to show: HEAD must be detached and the working-tree
    // model must hold a merge status naming a local branch. Without a merge status the result is
    // empty, and the caller falls back to the plain branch title.
    if (!head || !head->isDetached() || !status || !status->rebasedBranch() ||
        !status->rebasedBranch()->startsWith(heads))
        return {};
    // Only the prefix goes, so "refs/heads/feature/x" reads "feature/x".
    return localized("rebasing %1").arg(status->rebasedBranch()->mid(heads.size()));
}

QString VLGitViewHelpers::shortCommitHashFromCommitHash(const QString& commitHash)
{
    return VLGitHelpers::makeShortObjectHash(commitHash);
}

QString VLGitViewHelpers::displayTitleForRefSpec(const QString& refSpec)
{
    // The force sign belongs to the whole refspec, so it is taken off before the split and put
    // back at the end; left on, it would keep the source side from matching the patterns below or
    // equalling the destination.
    const bool isForced = refSpec.startsWith(u'+');
    const QStringList sides = refSpec.mid(isForced ? 1 : 0).split(u':');
    QStringList names;
    // A pattern over every branch or tag reads as a bare "*" once its namespace is taken off.
    for (const QString& side : sides)
        names.append(side == QLatin1String("refs/heads/*") ? localized("all branches")
                     : side == QLatin1String("refs/tags/*")
                         ? localized("all tags")
                         : VLGitCommitRefDecorator::refNameForFullRefName(side));
    if (names.size() == 2 && names.at(0) == names.at(1))
        names.removeLast();
    return (isForced ? QStringLiteral("+") : QString()) + names.join(u':');
}

QString VLGitViewHelpers::titleForRemoteActivity(const VLGitRemoteActivity& activity, bool wentPartlyThrough)
{
    return remoteActivityTitle(activity, displayTitleForRefSpec(activity.refSpec()), wentPartlyThrough);
}

QString VLGitViewHelpers::fullTitleForRemoteActivity(const VLGitRemoteActivity& activity,
                                                     bool wentPartlyThrough)
{
    return remoteActivityTitle(activity, activity.refSpec(), wentPartlyThrough);
}

// The result is for display only: a right-to-left name comes back one character longer and no
// longer equals the stored name.
QString VLGitViewHelpers::nameOpeningSentence(const QString& name)
{
    // A left-to-right mark: the first strong character decides a paragraph's direction.
    return name.isRightToLeft() ? QChar(0x200E) + name : name;
}
