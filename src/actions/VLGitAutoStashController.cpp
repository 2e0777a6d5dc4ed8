/*
 * Stashes the local changes of a repository before a command and pops the pending stashes after
 * it. Reads run as operations on the repository's queue, while saving and popping go through
 * m_refs; the outcomes come back to the main thread, where the controller's fields change and the
 * delegate hears of them. Applying first reads which pending stashes are still listed and then
 * pops them one after another, each pop starting the next. The list of pending commit hashes
 * belongs to the repository, not to a controller, so an apply also puts back stashes that another
 * controller saved.
 */
#include "VLGitAutoStashController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLGitContextManager.h"
#include "VLGitErrors.h"
#include "VLGitPendingAutoStashes.h"
#include "VLGitRefsManaging.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitRepositoryQueue.h"
#include "ZODivMergeManager.h"
#include "ZODivStashCommands.h"

#include <algorithm>
#include <atomic>

namespace {

// A read of the stashes and the working tree, queued behind the writes to either.
class StashesReadOperation : public VLGitRepositoryOperation {
public:
    explicit StashesReadOperation(const std::shared_ptr<VLGitRepository>& repository)
        : VLGitRepositoryOperation(VLGitContextManager::sharedManager().backgroundContext(), repository)
    {
    }

    VLGitRepositoryOperationType type() const override { return VLGitRepositoryOperationType::Stashes; }
    QStringList groups() const override
    {
        return {QString::fromLatin1(VLGitOperationGroupStashes),
                QString::fromLatin1(VLGitOperationGroupWorkingTree)};
    }
};

// Reads whether tracked files have changes, after the working-tree writes enqueued before it.
class CheckLocalChangesOperation : public StashesReadOperation {
public:
    // The queue's completion handler carries just an error, so the answer travels in a flag shared
    // with the caller. It is atomic because execute sets it from the operation and the handler
    // reads it on the main thread.
    CheckLocalChangesOperation(const std::shared_ptr<VLGitRepository>& repository,
                               std::shared_ptr<std::atomic<bool>> needsAutoStash)
        : StashesReadOperation(repository)
        , m_needsAutoStash(std::move(needsAutoStash))
    {
    }

    QString title() const override { return QStringLiteral("Check Local Changes"); }

protected:
    void execute() override
    {
        ErrorPtr error;
        const auto changed = ZODivStashCommands::hasLocalChanges(gitRepository(), &error);
        // No value means that the check itself failed, which is not the same as no changes. The
        // flag then keeps its initial false and the error tells the two apart.
        if (!changed)
            finishWithError(std::move(error));
        else
            *m_needsAutoStash = *changed;
    }

private:
    const std::shared_ptr<std::atomic<bool>> m_needsAutoStash;
};

// Which of the given stashes are still listed, where, and whether a merge, rebase, cherry-pick or
// revert is in progress, which an applied stash would get mixed into. Also the listed stashes of
// local changes an undo carried back, which only a Velto that ended half-way leaves there.
struct AutoStashState {
    bool isProcessInProgress = false;
    QList<VLGitStashInfo> listedStashes; // in the order of the given commit hashes
    QList<VLGitStashInfo> carriedBackStashes;
};

class ReadAutoStashStateOperation : public StashesReadOperation {
public:
    // The state is shared with the caller, who has to leave it alone until the operation has
    // completed; unlike the flag above it has no protection of its own.
    ReadAutoStashStateOperation(const std::shared_ptr<VLGitRepository>& repository, QStringList commitHashes,
                                std::shared_ptr<AutoStashState> state)
        : StashesReadOperation(repository)
        , m_commitHashes(std::move(commitHashes))
        , m_state(std::move(state))
    {
    }

    QString title() const override { return QStringLiteral("Read Auto-Stashes"); }

protected:
    void execute() override
    {
        ErrorPtr error;
        const auto mergeState = ZODivMergeManager::mergeManagerWithRepository(gitRepository()).mergeState(&error);
        // The stashes are read only once the merge state is known. A failure of either read ends
        // up as an absent list, so the one test below covers both, and the state stays empty.
        const auto stashes = mergeState ? ZODivStashCommands::allStashes(gitRepository(), &error) : std::nullopt;
        if (!stashes) {
            finishWithError(std::move(error));
            return;
        }
        // Any mode other than 0 counts as a process in progress.
        m_state->isProcessInProgress = mergeState->currentMergeMode != 0;
        // The requested hashes form the outer loop because their order is the order of popping.
        // With A, B, C requested and C, A listed, the result is A, C; the missing B simply adds
        // nothing.
        for (const QString& commitHash : m_commitHashes)
            for (const ZODivStash& stash : *stashes)
                if (stash.commitHash == commitHash)
                    m_state->listedStashes.append(VLGitStashInfo::stashInfoWithGitStash(stash));
        // These stashes have no pending hash to look for, so the start of their message is what
        // identifies them.
        const QString carriedBack = QString::fromLatin1(ZODivMergeManager::CarriedBackStashMessagePrefix);
        for (const ZODivStash& stash : *stashes)
            if (stash.userMessage.startsWith(carriedBack))
                m_state->carriedBackStashes.append(VLGitStashInfo::stashInfoWithGitStash(stash));
    }

private:
    const QStringList m_commitHashes;
    const std::shared_ptr<AutoStashState> m_state;
};

// Reads the state of the repository's pending auto-stashes; those no longer listed (dropped or
// applied by the user) are pending no more.
void readPendingAutoStashes(
    const std::shared_ptr<VLGitRepository>& repository,
    std::function<void(const AutoStashState& state, const ErrorPtr& error)> completionHandler)
{
    // Copied before the read is queued: just the hashes that the read looked for can be judged as
    // gone afterwards. One noted while the read is waiting stays pending.
    const QStringList pending = VLGitPendingAutoStashes::commitHashes(*repository);
    const auto state = std::make_shared<AutoStashState>();
    VLGitRepositoryQueue::sharedQueueForRepository(repository)->enqueueOperation(
        std::make_shared<ReadAutoStashStateOperation>(repository, pending, state),
        [repository, pending, state, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            MainQueue::async([repository, pending, state, completionHandler, error] {
                // After a failed read the list of stashes is empty, and without this test every
                // pending hash would look dropped and be forgotten.
                if (!error)
                    for (const QString& commitHash : pending)
                        if (std::none_of(state->listedStashes.cbegin(), state->listedStashes.cend(),
                                         [&](const VLGitStashInfo& info) { return info.commitHash == commitHash; }))
                            VLGitPendingAutoStashes::removeCommitHash(*repository, commitHash);
                completionHandler(*state, error);
            });
        });
}

// A conflict of the apply is no stop of the command around it, which would then say nothing: the
// apply's failure is an error of its own. A conflicted apply did put the changes back, and needs
// resolving, not committing: the merge conflict's own words would send the user to commit. Git's
// own output stays for the sheet to show below: it names the files.
ErrorPtr applyFailedError(const ErrorPtr& error)
{
    // The error must not be null here, as it is dereferenced at once.
    const bool conflicted = VLGitErrors::isGitMergeConflictError(*error);
    // For a failure other than a conflict the reason shown is the error's own; when that is empty
    // its description takes the place, so that the user still reads why.
    const QString reason = error->localizedFailureReason();
    const QString gitMessageKey = QString::fromLatin1(VLGitErrorMessageErrorKey);
    return VLGitErrors::appGitErrorWithCode(
        VLGitErrorCode::VLGitGenericError,
        {{gitMessageKey, error->userInfo().value(gitMessageKey)},
         {QString::fromLatin1(ErrorDescriptionKey),
          conflicted ? QStringLiteral("Your local changes were put back with conflicts.")
                     : QStringLiteral("Your local changes could not be put back.")},
         {QString::fromLatin1(ErrorFailureReasonKey),
          conflicted ? QStringLiteral("They conflict with what the command changed. The conflicted files are "
                                      "marked in the working copy: resolve them there, no commit is needed.")
          : reason.isEmpty() ? error->localizedDescription()
                             : reason},
         {QString::fromLatin1(ErrorUnderlyingErrorKey), QVariant::fromValue(error)}});
}

// The carried-back stashes the user has not been told of yet, once told: the note keeps those told
// that are still listed.
QList<VLGitStashInfo> takeUntoldCarriedBackStashes(const VLGitRepository& repository,
                                                   const QList<VLGitStashInfo>& listed)
{
    // The uuid in the key keeps the notes of different repositories apart.
    const QString key = QStringLiteral("VLToldCarriedBackStashes/%1").arg(repository.uuid());
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QStringList told = defaults.stringListForKey(key);
    QList<VLGitStashInfo> untold;
    QStringList listedHashes;
    for (const VLGitStashInfo& stash : listed) {
        listedHashes.append(stash.commitHash);
        if (!told.contains(stash.commitHash))
            untold.append(stash);
    }
    // The note becomes the list of what is listed now. With A, B told and B, C listed, C is
    // returned and the note changes to B, C; A is gone from the stashes, so its hash need not be
    // kept. With nothing listed the key goes altogether, and an unchanged list writes nothing.
    if (listedHashes != told) {
        if (listedHashes.isEmpty())
            defaults.removeObject(key);
        else
            defaults.setValue(key, listedHashes);
    }
    return untold;
}

bool hasCode(const ErrorPtr& error, VLGitErrorCode code)
{
    // A null error has no code and answers false, so callers need not test for it first. The
    // domain is compared as well, since the same number may mean something else in another domain.
    return error && error->is(QString::fromLatin1(VLGitErrorDomain), int(code));
}

} // namespace

// The refs may be absent, which is why saving and applying test m_refs before they use it.
VLGitAutoStashController::VLGitAutoStashController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
    , m_refs(VLGitRefsManaging::refsForRepository(repository))
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

VLGitAutoStashController::~VLGitAutoStashController() = default;

QString VLGitAutoStashController::autoStashMessage(const QDateTime& date, const QString& userMessage)
{
    // The sign is written separately and the digits come from the absolute value, because a
    // negative remainder would put a second minus into the minutes. An offset of -12600 seconds
    // gives 3 hours and 1800 / 60 = 30 minutes, hence "-0330".
    const int offset = date.offsetFromUtc();
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    const QString stashMessage = QStringLiteral("Velto Auto-Stash: %1 %2")
                                     .arg(date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), zone);
    // A message of nothing but spaces counts as none; any other is added as the user typed it,
    // with its outer spaces.
    if (userMessage.trimmed().isEmpty())
        return stashMessage;
    return QStringLiteral("%1 – %2").arg(stashMessage, userMessage);
}

std::function<void(const ErrorPtr&)> VLGitAutoStashController::mainThreadHandler(
    std::function<void(VLGitAutoStashController&, const ErrorPtr&)> handler)
{
    // A request under way does not keep the controller alive: if it is gone when the answer
    // arrives, the handler is dropped and nobody is called. The controller has to be owned by a
    // shared_ptr when this runs, as otherwise the weak pointer is empty from the start and no
    // answer would ever arrive.
    const std::weak_ptr<VLGitAutoStashController> weakSelf = weak_from_this();
    return [weakSelf, handler = std::move(handler)](const ErrorPtr& error) {
        MainQueue::async([weakSelf, handler, error] {
            // Locked here and not in the outer lambda, so that the temporary ownership begins and
            // ends on the main thread.
            if (const auto self = weakSelf.lock())
                handler(*self, error);
        });
    };
}

void VLGitAutoStashController::checkNeedsAutoStash(
    std::function<void(bool needsAutoStash, const ErrorPtr& error)> completionHandler)
{
    // Shared by the operation and the handler, so the flag outlives this call whichever of them
    // finishes last.
    const auto needs = std::make_shared<std::atomic<bool>>(false);
    VLGitRepositoryQueue::sharedQueueForRepository(m_repository)
        ->enqueueOperation(std::make_shared<CheckLocalChangesOperation>(m_repository, needs),
                           mainThreadHandler([needs, completionHandler = std::move(completionHandler)](
                                                 VLGitAutoStashController&, const ErrorPtr& error) {
                               // With an error the answer is false, so a caller has to look at the
                               // error before taking false for "no changes".
                               completionHandler(!error && *needs, error);
                           }));
}

void VLGitAutoStashController::saveAutoStashWithUserMessage(const QString& userMessage)
{
    VL_ASSERT_MAIN_THREAD();
    // Set before the save starts, so lastAutoStashMessage gives the text even while the save is
    // running or after it failed.
    m_lastAutoStashMessage = autoStashMessage(QDateTime::currentDateTime(), userMessage);
    // The handler receives just an error; the stash created reaches it through this shared holder.
    const auto created = std::make_shared<std::optional<VLGitStashInfo>>();
    const auto handler = mainThreadHandler([created](VLGitAutoStashController& self, const ErrorPtr& error) {
        // Nothing to save is no failure: there is then nothing to apply.
        if (error && !hasCode(error, VLGitErrorCode::VLGitSaveStashNoChangesError)) {
            self.m_error = error;
            if (self.m_delegate)
                self.m_delegate->autoStashControllerDidFailToSaveStash(self, error);
            return;
        }
        // Taken over even when there was nothing to save: an absent stash replaces the one of an
        // earlier save and turns m_autoStashing off.
        self.m_stashInfo = *created;
        self.m_autoStashing = created->has_value();
        if (self.m_delegate)
            self.m_delegate->autoStashControllerDidSaveStash(self);
    });
    if (!m_refs) {
        VL_ASSERT(false, QStringLiteral("The refs area is installed before anything is stashed."));
        // Goes through the same handler as a real failure, so the delegate gets its answer on the
        // main thread after this method has returned.
        handler(VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitGenericError));
        return;
    }
    m_refs->saveStashWithMessage(
        m_lastAutoStashMessage,
        [created, handler](const std::optional<VLGitStashInfo>& info, const ErrorPtr& error) {
            *created = info;
            // The holder has to be filled before this call, because the handler reads it when its
            // main-thread block runs.
            handler(error);
        });
}

void VLGitAutoStashController::applyAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    m_waitingForProcessToEnd = false;
    // stashLeftBehind prefers this field, so a stash from an earlier failed apply would otherwise
    // be reported after this one succeeds.
    m_failedStashInfo.reset();
    if (VLGitPendingAutoStashes::commitHashes(*m_repository).isEmpty() || !m_refs) {
        // An empty list leads straight to the finishing branch, so the delegate may be called
        // before applyAutoStash returns. On the other paths the answer comes later.
        popPendingStashes({});
        return;
    }
    const std::weak_ptr<VLGitAutoStashController> weakSelf = weak_from_this();
    readPendingAutoStashes(m_repository, [weakSelf](const AutoStashState& state, const ErrorPtr& error) {
        const auto self = weakSelf.lock();
        if (!self)
            return;
        // The pending hashes and m_autoStashing are left as they were, so applying again can still
        // find the stashes.
        if (error) {
            self->m_error = error;
            if (self->m_delegate)
                self->m_delegate->autoStashControllerDidFailToApplyStash(*self, error);
            return;
        }
        // Waiting makes sense only with a stash to put back. With none listed the code goes on to
        // the empty list below and finishes, even in the middle of a merge. While waiting, the
        // hashes stay pending for the next apply.
        if (state.isProcessInProgress && !state.listedStashes.isEmpty()) {
            self->m_waitingForProcessToEnd = true;
            if (self->m_delegate)
                self->m_delegate->autoStashControllerDidApplyStash(*self);
            return;
        }
        self->popPendingStashes(state.listedStashes);
    });
}

// Pops the first stash and calls itself with the rest from the handler, so that two pops never
// overlap and the first failure ends the run. With A, B, C where B fails, A is back, B is no
// longer pending but named by stashLeftBehind, and C stays pending for a later apply.
void VLGitAutoStashController::popPendingStashes(QList<VLGitStashInfo> stashes)
{
    // Reached after the last pop as well as with nothing to do: this is the one place where an
    // apply ends the auto-stashing state.
    if (stashes.isEmpty()) {
        m_autoStashing = false;
        m_stashInfo.reset();
        if (m_delegate)
            m_delegate->autoStashControllerDidApplyStash(*this);
        return;
    }
    const VLGitStashInfo stash = stashes.takeFirst();
    m_refs->popStash(stash, mainThreadHandler([stash, stashes](VLGitAutoStashController& self,
                                                                const ErrorPtr& error) {
        // Either it is back or the user is told where it is: it is pending no more.
        VLGitPendingAutoStashes::removeCommitHash(*self.m_repository, stash.commitHash);
        // A stash dropped meanwhile by the user is left dropped.
        if (error && !hasCode(error, VLGitErrorCode::VLGitUnknownRevisionError)) {
            self.m_error = applyFailedError(error);
            self.m_failedStashInfo = stash;
            // Read from the error of the pop itself, since applyFailedError has given m_error the
            // generic code.
            self.m_failedStashConflicted = VLGitErrors::isGitMergeConflictError(*error);
            if (self.m_delegate)
                self.m_delegate->autoStashControllerDidFailToApplyStash(self, self.m_error);
            return;
        }
        // Also reached when the stash was unknown, so one that the user dropped does not hold back
        // the others.
        self.popPendingStashes(stashes);
    }));
}

std::optional<VLGitStashInfo> VLGitAutoStashController::stashLeftBehind() const
{
    // A failed pop comes first, as that stash may be one that another controller saved.
    if (m_failedStashInfo)
        return m_failedStashInfo;
    // The stash saved here counts as left behind once it is pending no more without having been
    // applied; a completed apply clears both fields. While its hash is still pending an apply can
    // put it back, and nothing is reported.
    if (m_autoStashing && m_stashInfo &&
        !VLGitPendingAutoStashes::commitHashes(*m_repository).contains(m_stashInfo->commitHash))
        return m_stashInfo;
    return std::nullopt;
}

void VLGitAutoStashController::takeAbandonedAutoStashes(
    const std::shared_ptr<VLGitRepository>& repository,
    std::function<void(const QList<VLGitStashInfo>& stashes, const ErrorPtr& error)> completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    // Read even with none pending: a stash of carried-back changes has no note.
    readPendingAutoStashes(repository, [repository, completionHandler = std::move(completionHandler)](
                                           const AutoStashState& state, const ErrorPtr& error) {
        // No hash is removed and no stash noted as told, so the next call can report them.
        if (error) {
            completionHandler({}, error);
            return;
        }
        QList<VLGitStashInfo> abandoned;
        // In the middle of a process the listed stashes are neither returned nor forgotten; they
        // stay pending.
        if (!state.isProcessInProgress) {
            // Removing the hashes hands the stashes over to the user: the next call does not
            // return them again, and no later apply pops them. The stashes themselves are not
            // touched.
            for (const VLGitStashInfo& stash : state.listedStashes)
                VLGitPendingAutoStashes::removeCommitHash(*repository, stash.commitHash);
            abandoned = state.listedStashes;
        }
        // Nothing puts these back, whatever is in progress.
        abandoned.append(takeUntoldCarriedBackStashes(*repository, state.carriedBackStashes));
        // An empty list with a null error means that there is nothing to tell. Otherwise the
        // formerly pending stashes come first, then the carried-back ones.
        completionHandler(abandoned, nullptr);
    });
}
