#pragma once

#include "Error.h"
#include "VLGitStashInfo.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class VLGitAutoStashController;
class VLGitRefsManaging;
class VLGitRepository;
class ZODivRepository;

// Answers of the auto-stash controller, always on the main thread; each request gets one.
class VLGitAutoStashControllerDelegate {
public:
    virtual ~VLGitAutoStashControllerDelegate() = default;
    virtual void autoStashControllerDidSaveStash(VLGitAutoStashController& controller) = 0;
    virtual void autoStashControllerDidFailToSaveStash(VLGitAutoStashController& controller,
                                                       const ErrorPtr& error) = 0;
    virtual void autoStashControllerDidApplyStash(VLGitAutoStashController& controller) = 0;
    virtual void autoStashControllerDidFailToApplyStash(VLGitAutoStashController& controller,
                                                        const ErrorPtr& error) = 0;
};

// Saves the local changes of a repository as a stash before a working-copy change and puts the
// repository's pending auto-stashes (VLGitPendingAutoStashes) back afterwards, through the refs
// area's stashes of the repository. A stash is found again by its commit hash, so a stash someone
// else saved on top meanwhile neither hides it nor gets popped instead. Main thread only.
class VLGitAutoStashController : public std::enable_shared_from_this<VLGitAutoStashController> {
public:
    explicit VLGitAutoStashController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitAutoStashController();

    VLGitAutoStashControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; the owner of the controller, which outlives it.
    void setDelegate(VLGitAutoStashControllerDelegate* delegate) { m_delegate = delegate; }

    // Whether tracked files have changes a stash would save; a failed check answers its error.
    void
    checkNeedsAutoStash(std::function<void(bool needsAutoStash, const ErrorPtr& error)> completionHandler);
    // From a save that stored changes until the stash was applied.
    bool isAutoStashing() const { return m_autoStashing; }
    const QString& lastAutoStashMessage() const { return m_lastAutoStashMessage; }
    // The stash saved; absent when there was nothing to save.
    const std::optional<VLGitStashInfo>& stashInfo() const { return m_stashInfo; }
    const ErrorPtr& error() const { return m_error; }

    // "Velto Auto-Stash: <date>", followed by " – <message>" when the user gave one. With nothing to
    // save it answers saved, and there is then nothing to apply.
    void saveAutoStashWithUserMessage(const QString& userMessage);
    // Pops the repository's pending auto-stashes, oldest first, with their index, wherever they lie;
    // one that someone dropped meanwhile is not brought back. While a merge, rebase, cherry-pick or
    // revert is in progress they wait for its end and it answers applied without applying. A stash
    // that cannot come back is kept, named by stashLeftBehind, and no longer pending.
    void applyAutoStash();
    // Whether the last apply left the stashes waiting for the process in progress to end.
    bool isWaitingForProcessToEnd() const { return m_waitingForProcessToEnd; }
    // Where the changes are when an apply failed or was not asked for: the stash's position
    // ("stash@{1}") and message. Absent when nothing of this controller's is left on the stash.
    std::optional<VLGitStashInfo> stashLeftBehind() const;
    // Whether the failed apply put the changes back with conflicts, the stash kept as their copy.
    bool isStashLeftBehindAppliedWithConflicts() const { return m_failedStashConflicted; }

    // The pending auto-stashes that nothing will put back any more, once told: those still listed
    // while nothing is in progress, which are then no longer pending (a Velto that ended between
    // saving and putting back). None while a process is in progress, whose end puts them back.
    // Also, once each, the listed stashes of local changes an undo carried back and never applied.
    static void takeAbandonedAutoStashes(
        const std::shared_ptr<VLGitRepository>& repository,
        std::function<void(const QList<VLGitStashInfo>& stashes, const ErrorPtr& error)> completionHandler);

    static QString autoStashMessage(const QDateTime& date, const QString& userMessage);

private:
    void popPendingStashes(QList<VLGitStashInfo> stashes);
    // Runs the handler on the main thread while the controller lives.
    std::function<void(const ErrorPtr&)> mainThreadHandler(std::function<void(VLGitAutoStashController&,
                                                                              const ErrorPtr&)> handler);

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitRefsManaging> m_refs;
    VLGitAutoStashControllerDelegate* m_delegate = nullptr;
    bool m_autoStashing = false;
    bool m_waitingForProcessToEnd = false;
    QString m_lastAutoStashMessage;
    std::optional<VLGitStashInfo> m_stashInfo;
    // The stash whose pop failed, with the position it was read at.
    std::optional<VLGitStashInfo> m_failedStashInfo;
    bool m_failedStashConflicted = false;
    ErrorPtr m_error;
};
