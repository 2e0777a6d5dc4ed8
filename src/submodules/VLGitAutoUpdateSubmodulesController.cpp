/*
 * Brings submodules in line after a Git command, in three steps that must come in order: begin
 * stores their state, end reloads, stores it again and compares, and autoUpdateSubmodules acts on
 * the two lists that came out. Folders go to the Trash first, then each submodule is updated or
 * refused on its own, and a counter tells when the last has ended. Callbacks hold the controller
 * weakly and hop to the main queue before touching its state. Failures are gathered on the way and
 * merged into one error at the finish.
 */
#include "VLGitAutoUpdateSubmodulesController.h"

#include "Assert.h"
#include "FileTrash.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitBranchManager.h"
#include "VLGitPathHelpers.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleInfo.h"
#include "VLGitSubmoduleManager.h"
#include "VLGitUpdateSubmoduleOperation.h"
#include "VLGitWorkingCopyAction.h"
#include "ZODivHash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Whether the folder may go to the Trash: a real folder strictly inside the working tree, every
// component resolved, that keeps no history of its own (a .git folder rather than git's file).
bool isTrashableFolder(const QString& folderPath, const QString& workingTreePath)
{
    const QFileInfo folder(folderPath);
    // isDir() follows links, so a link to a folder has to be turned away separately.
    if (!folder.isDir() || folder.isSymLink())
        return false;
    // With a working tree /w, the folder /w/lib/a gives "lib/a" and goes on, /w itself gives "."
    // and /x gives "../x", both refused. The path stays absolute when no relative one exists, as
    // between two Windows drives.
    const QString relative = QDir(workingTreePath).relativeFilePath(folder.absoluteFilePath());
    if (relative.isEmpty() || relative == QLatin1String(".") || relative == QLatin1String("..") ||
        relative.startsWith(QLatin1String("../")) || QDir::isAbsolutePath(relative))
        return false;
    // No link below the working tree: the folder resolves to where its path says.
    const QString root = QFileInfo(workingTreePath).canonicalFilePath();
    // Both sides are resolved, so a working tree reached through a link still passes. If lib links
    // to ext, lib/a resolves to ext/a below the root and is refused. An empty root means that the
    // working tree could not be resolved.
    if (root.isEmpty() || folder.canonicalFilePath() != QDir::cleanPath(root + u'/' + relative))
        return false;
    const QFileInfo gitEntry(QDir(folder.canonicalFilePath()).filePath(QStringLiteral(".git")));
    // A missing .git or git's plain file passes; a real directory does not. A link to a directory
    // also counts as isDir(), and the second test lets it through.
    return !gitEntry.isDir() || gitEntry.isSymLink();
}

QString text(const char* source)
{
    return QCoreApplication::translate("VLGitAutoUpdateSubmodulesController", source);
}

} // namespace

void VLGitAutoUpdateSubmodulesController::install()
{
    // The controller has to be owned by a shared_ptr: weak_from_this() would otherwise give an
    // empty pointer and its callbacks would return without doing anything.
    VLGitWorkingCopyAction::setAutoUpdateSubmodulesControllerFactory(
        [](const std::shared_ptr<VLGitRepository>& repository) {
            return std::make_shared<VLGitAutoUpdateSubmodulesController>(repository);
        });
}

// The manager and the state manager are made from m_repository, as the parameter has been moved
// from by then; this relies on m_repository being declared first.
VLGitAutoUpdateSubmodulesController::VLGitAutoUpdateSubmodulesController(
    std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
    , m_submoduleManager(VLGitSubmoduleManager::managerWithRepository(m_repository))
    , m_stateManager(m_repository)
{
}

VLGitAutoUpdateSubmodulesController::~VLGitAutoUpdateSubmodulesController() = default;

void VLGitAutoUpdateSubmodulesController::beginAutoUpdateSubmodules()
{
    VL_ASSERT_MAIN_THREAD();
    // Drops what an earlier run stored before taking the "before" state that the comparison in
    // endAutoUpdateSubmodules() needs, so this has to run ahead of the Git command.
    m_stateManager.reset();
    m_stateManager.storeCurrentSubmoduleState();
}

void VLGitAutoUpdateSubmodulesController::endAutoUpdateSubmodules(
    std::function<void(const ErrorPtr& error)> completionHandler)
{
    // The reload may outlive the controller; when it does, the result is dropped and the
    // completion handler is not called.
    const std::weak_ptr<VLGitAutoUpdateSubmodulesController> weakSelf = weak_from_this();
    m_submoduleManager->reloadWithCompletionHandler(
        [weakSelf, completionHandler = std::move(completionHandler)](const std::optional<VLUpdateChangeset>&,
                                                                     const ErrorPtr& error) {
            MainQueue::async([weakSelf, completionHandler, error] {
                const auto self = weakSelf.lock();
                if (!self)
                    return;
                // After a failed reload nothing is stored or compared: the lists stay as they
                // were, and the handler gets the error.
                if (!error) {
                    self->m_stateManager.storeCurrentSubmoduleState();
                    self->m_stateManager.compare();
                    self->m_updateableSubmodules = self->m_stateManager.updateableSubmodules();
                    self->m_deleteableSubmodules = self->m_stateManager.deleteableSubmodules();
                    if (!self->m_updateableSubmodules.isEmpty() || !self->m_deleteableSubmodules.isEmpty())
                        self->m_needsAutoUpdateSubmodules = true;
                }
                if (completionHandler)
                    completionHandler(error);
            });
        });
}

QStringList VLGitAutoUpdateSubmodulesController::updateableSubmodulePaths() const
{
    QStringList paths;
    for (const auto& submodule : m_updateableSubmodules)
        paths.append(submodule->path());
    return paths;
}

void VLGitAutoUpdateSubmodulesController::moveDeleteableSubmodulesToTrash()
{
    const QString workingTree = m_repository->fileURL().toLocalFile();
    QStringList kept;
    for (const VLGitSubmoduleState& submodule : std::as_const(m_deleteableSubmodules)) {
        // Work of its own stays where it is.
        if (submodule.holdsLocalWork())
            continue;
        // A folder that is already gone leaves nothing to move and nothing to report.
        const QString folder = submodule.absoluteFileURL.toLocalFile();
        if (folder.isEmpty() || !QFileInfo::exists(folder))
            continue;
        // The order matters: moveToTrash() is reached only for a folder that passed the check.
        // Either failure lists the folder by its path relative to the working tree, such as
        // "lib/a".
        if (!isTrashableFolder(folder, workingTree) || !FileTrash::moveToTrash(QFile::encodeName(folder)))
            kept.append(QDir(workingTree).relativeFilePath(folder));
    }
    if (!kept.isEmpty())
        m_keptFoldersError = VLAppErrors::appValidationErrorWithMessage(
            text("The folders of the removed submodules %1 stay where they are: they hold a repository of "
                 "their own or could not be moved to the Trash.")
                .arg(kept.join(QStringLiteral(", "))));
}

void VLGitAutoUpdateSubmodulesController::autoUpdateSubmodules(
    VLGitAutoUpdateSubmodulesControllerDelegate& delegate)
{
    VL_ASSERT_MAIN_THREAD();
    // The delegate is kept by address and used from later callbacks, so it has to live until it is
    // told that the updates finished.
    m_delegate = &delegate;
    m_keptFoldersError = nullptr;
    m_failedSubmodules.clear();
    moveDeleteableSubmodulesToTrash();
    QList<std::shared_ptr<VLGitSubmodule>> submodules;
    for (const auto& submodule : std::as_const(m_updateableSubmodules))
        if (submodule->repository() && submodule->submoduleRepository())
            submodules.append(submodule);
    // The finish still runs with nothing to update, so that the delegate gets its last call and a
    // folder that stayed is reported.
    if (submodules.isEmpty()) {
        finishUpdatingSubmodules();
        return;
    }
    // Set to the full number before the first update starts, as each submoduleDidUpdate() takes
    // one off and zero means finished.
    m_updateSubmodulesCounter = int(submodules.size());
    const std::weak_ptr<VLGitAutoUpdateSubmodulesController> weakSelf = weak_from_this();
    for (const auto& submodule : std::as_const(submodules)) {
        const VLGitSubmoduleInfo info = VLGitSubmoduleInfo::submoduleInfoWithSubmodule(*submodule);
        delegate.autoUpdateSubmodulesControllerWillUpdateSubmodule(info.path);
        // Merge and rebase take the submodule's own commits along; a checkout would leave them.
        const auto strategy = submodule->updateStrategy();
        const QString recorded = submodule->indexCommitHash();
        // The check for commits left behind needs both a current and a recorded commit, and
        // matters only for a checkout, which NotSet counts as. A submodule set to merge, or one
        // without a current commit, goes straight to the update.
        if (submodule->commitHash().isEmpty() || recorded.isEmpty() ||
            (strategy != VLGitSubmoduleUpdateStrategy::NotSet &&
             strategy != VLGitSubmoduleUpdateStrategy::Checkout)) {
            updateSubmodule(info);
            continue;
        }
        // The loop does not wait for this answer. A failed check or commits left behind end this
        // submodule with an error and without an update; the others go on.
        VLGitBranchManager::managerWithRepository(submodule->submoduleRepository())
            ->commitsLeftBehindByCheckingOut(
                recorded, [weakSelf, info](const ZODivCommitsLeftBehind& leftBehind, const ErrorPtr& error) {
                    MainQueue::async([weakSelf, info, leftBehind, error] {
                        const auto self = weakSelf.lock();
                        if (!self)
                            return;
                        if (error)
                            self->submoduleDidUpdate(info.path, error);
                        else if (!leftBehind.commitHashes.isEmpty())
                            self->submoduleDidUpdate(info.path, commitsLeftBehindError(info, leftBehind));
                        else
                            self->updateSubmodule(info);
                    });
                });
    }
}

// Nothing would hold those commits but the submodule's reflog: the submodule stays where it is, and
// the error names the commit to make a branch at.
ErrorPtr VLGitAutoUpdateSubmodulesController::commitsLeftBehindError(const VLGitSubmoduleInfo& info,
                                                                     const ZODivCommitsLeftBehind& leftBehind)
{
    const QString head = ZODivShortenHash(leftBehind.headCommitHash);
    const qsizetype count = leftBehind.commitHashes.size();
    // The arguments go in with one arg() call, which replaces the markers in a single pass: a
    // commit subject that itself contains "%1" stays as written.
    const QString held =
        count == 1 ? text("Its HEAD, %1 (“%2”), is a commit no branch or tag of the submodule holds.")
                         .arg(head, leftBehind.newestSubject)
                   : text("Its HEAD, %1 (“%2”), holds %3 commits no branch or tag of the submodule holds.")
                         .arg(head, leftBehind.newestSubject, QString::number(count));
    return VLAppErrors::appValidationErrorWithTitle(
        text("Submodule “%1” Not Updated").arg(info.name),
        held + u' ' + text("Make a branch at %1 in “%2”, then update the submodule.").arg(head, info.name));
}

void VLGitAutoUpdateSubmodulesController::updateSubmodule(const VLGitSubmoduleInfo& info)
{
    const std::weak_ptr<VLGitAutoUpdateSubmodulesController> weakSelf = weak_from_this();
    const QString path = info.path;
    // Progress and end both come back through the main queue. Only the path is captured, as it is
    // what the delegate knows the submodule by.
    m_submoduleManager->updateSubmodule(
        info, nullptr, VLGitUpdateSubmoduleOptionRecursive | VLGitUpdateSubmoduleOptionInit,
        [weakSelf, path](double value, const QString& output) {
            MainQueue::async([weakSelf, path, value, output] {
                if (const auto self = weakSelf.lock(); self && self->m_delegate)
                    self->m_delegate->autoUpdateSubmodulesControllerDidUpdateProgressForSubmodule(path, value,
                                                                                                  output);
            });
        },
        [weakSelf, path](const ErrorPtr& error) {
            MainQueue::async([weakSelf, path, error] {
                if (const auto self = weakSelf.lock())
                    self->submoduleDidUpdate(path, error);
            });
        });
}

void VLGitAutoUpdateSubmodulesController::submoduleDidUpdate(const QString& path, const ErrorPtr& error)
{
    // Each submodule ends here, whether it was updated, failed or was refused. The error is
    // recorded before the count goes down, as the finish reads the list. With two submodules the
    // counter goes 2, 1, 0, and the delegate hears of the second one before it hears of the
    // finish.
    if (error)
        m_failedSubmodules.append({path, error});
    if (!m_delegate)
        return;
    m_delegate->autoUpdateSubmodulesControllerDidUpdateSubmodule(path);
    if (--m_updateSubmodulesCounter == 0)
        finishUpdatingSubmodules();
}

// One failure is told as it is; several in one alert, each submodule named with its own reason, as
// the updates of the others went on and a later failure would hide an earlier one. A question the
// user cancelled is no failure to tell among them.
void VLGitAutoUpdateSubmodulesController::finishUpdatingSubmodules()
{
    ErrorPtr cancelled;
    QList<ErrorPtr> failures;
    QStringList reasons;
    // Folders that stayed count as one failure, however many they are, and come first in the
    // joined text.
    if (m_keptFoldersError) {
        failures.append(m_keptFoldersError);
        reasons.append(m_keptFoldersError->localizedFailureReason());
    }
    for (const auto& [path, error] : std::as_const(m_failedSubmodules)) {
        // The domain is compared as well as the code, since a code means something only within its
        // own domain.
        if (VLAppErrors::isAppErrorDomain(*error) &&
            error->code() == int(VLApplicationErrorCode::VLApplicationCancellationError)) {
            cancelled = error;
            continue;
        }
        // The shorter reason is preferred; an error without one is told by its description.
        const QString reason = error->localizedFailureReason().isEmpty() ? error->localizedDescription()
                                                                         : error->localizedFailureReason();
        failures.append(error);
        // The path is put in front only when the reason does not quote it already: "Clone failed"
        // for lib/a becomes “lib/a”: Clone failed.
        reasons.append(
            reason.contains(QStringLiteral("“%1”").arg(path)) ? reason : text("“%1”: %2").arg(path, reason));
    }
    // Two failures are joined under one title. One failure and one cancellation give the failure
    // as it is, a cancellation alone is passed on as the cancellation, and with neither the error
    // is null.
    if (failures.size() > 1)
        m_error = VLAppErrors::appValidationErrorWithTitle(text("Submodules Not Updated"),
                                                           reasons.join(QStringLiteral("\n\n")));
    else
        m_error = failures.isEmpty() ? cancelled : failures.first();
    m_delegate->autoUpdateSubmodulesControllerDidFinishUpdatingSubmodules(m_error);
}
