#pragma once

#include "Error.h"

#include <QString>
#include <functional>
#include <memory>

class VLGitAutoStashController;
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

// Saves the local changes of a repository as a stash before a working-copy change and pops that
// stash afterwards, when it is still the newest. The Git work runs on the repository's queue.
// Main thread only.
class VLGitAutoStashController : public std::enable_shared_from_this<VLGitAutoStashController> {
public:
    explicit VLGitAutoStashController(const std::shared_ptr<VLGitRepository>& repository);

    VLGitAutoStashControllerDelegate* delegate() const { return m_delegate; }
    // Not owned; the owner of the controller, which outlives it.
    void setDelegate(VLGitAutoStashControllerDelegate* delegate) { m_delegate = delegate; }

    // Whether tracked files have changes a stash would save; a failed check answers its error.
    void
    checkNeedsAutoStash(std::function<void(bool needsAutoStash, const ErrorPtr& error)> completionHandler);
    // From a save that stored changes until the stash was applied.
    bool isAutoStashing() const { return m_autoStashing; }
    const QString& lastAutoStashMessage() const { return m_lastAutoStashMessage; }
    const ErrorPtr& error() const { return m_error; }

    // "Velto Auto-Stash: <date>", followed by " – <message>" when the user gave one. With nothing to
    // save it answers saved, and there is then nothing to apply.
    void saveAutoStashWithUserMessage(const QString& userMessage);
    // Pops the saved stash while it is the newest; answers applied at once when there is none.
    void applyAutoStash();

    static QString autoStashMessage(const QDateTime& date, const QString& userMessage);

private:
    using Work = std::function<ErrorPtr(const ZODivRepository& repository)>;
    // Runs the work as a write of the stashes and the working tree; the handler runs on the main
    // thread while the controller lives.
    void enqueue(const QString& title, Work work,
                 std::function<void(VLGitAutoStashController&, const ErrorPtr&)> handler);

    const std::shared_ptr<VLGitRepository> m_repository;
    VLGitAutoStashControllerDelegate* m_delegate = nullptr;
    bool m_autoStashing = false;
    QString m_lastAutoStashMessage;
    ErrorPtr m_error;
};
