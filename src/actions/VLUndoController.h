#pragma once

#include "NotificationCenter.h"
#include "VLUndoAction.h"

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>

class UndoManager;

// Posted with the controller as sender when its lock or what its manager would undo or redo changed.
inline constexpr char VLUndoControllerDidChangeNotification[] = "VLUndoControllerDidChangeNotification";
inline constexpr int VLUndoControllerLevelsOfUndo = 30;

// The undo and redo of one repository's commands over an undo manager of its own, and the lock
// that hides them while a command that changes the repository runs (one lock at a time; only its
// own identifier unlocks it). Main thread only.
class VLUndoController {
public:
    explicit VLUndoController(std::shared_ptr<UndoManager> undoManager);
    ~VLUndoController();
    VLUndoController(const VLUndoController&) = delete;
    VLUndoController& operator=(const VLUndoController&) = delete;

    // Null while locked.
    UndoManager* undoManager() const;
    bool isLocked() const { return !m_lockIdentifier.isEmpty(); }
    const QString& lockIdentifier() const { return m_lockIdentifier; }
    // Keeps an earlier lock and logs the refused one.
    void lock(const QString& identifier);
    void unlock(const QString& identifier);

    // A step registered while an undo runs becomes its redo, and the other way round; the step
    // records which of the two it is.
    template <class Target>
    std::shared_ptr<VLUndoAction>
    registerUndoWithTarget(const std::shared_ptr<Target>& target,
                           std::type_identity_t<std::function<void(Target&)>> undoHandler);
    // Names the step registered last.
    void setUndoActionName(const QString& name);
    // Names the step of the undo action, wherever it stands now; nothing for a null or spent one.
    void renameUndoAction(const std::shared_ptr<VLUndoAction>& undoAction, const QString& name);
    // Withdraws the step; nothing for a null or spent one.
    void invalidateUndoAction(const std::shared_ptr<VLUndoAction>& undoAction);
    // Forgets every undo and redo step, which would act on a state the user has left.
    void removeAllUndoActions();
    // From the handler of the step being undone or redone, which refuses to act now: the step stays
    // on the Edit menu as it was, and the steps beyond it too.
    void refuseRunningUndoAction();
    // The same for the step undone or redone last, once what its handler started was refused
    // after the handler returned; nothing, and false, once either stack changed since.
    bool refuseLastUndoAction();
    // From the handler of the step being undone or redone, which must first ask git: the step stays
    // as it was until resumeDeferredUndoAction runs it again the same way, its handlers then
    // finding isResumingUndoAction() true; nothing, and false, once a newer step took its place or
    // it went.
    void deferRunningUndoAction();
    bool resumeDeferredUndoAction();
    bool isResumingUndoAction() const;

    // For the window's Edit menu: nothing can be undone or redone while locked.
    bool canUndo() const;
    bool canRedo() const;
    QString undoMenuItemTitle() const;
    // The name of the step Undo would run, also while locked.
    QString undoActionName() const;
    QString redoMenuItemTitle() const;
    void undo();
    void redo();

private:
    std::shared_ptr<VLUndoAction> registerUndoAction(std::shared_ptr<void> target,
                                                     VLUndoAction::Handler handler);
    void didChange() const;

    const std::shared_ptr<UndoManager> m_undoManager;
    std::weak_ptr<VLUndoAction> m_newestUndoAction;
    QString m_lockIdentifier;
    ObserverToken m_undoManagerObserver;
};

template <class Target>
std::shared_ptr<VLUndoAction>
VLUndoController::registerUndoWithTarget(const std::shared_ptr<Target>& target,
                                         std::type_identity_t<std::function<void(Target&)>> undoHandler)
{
    return registerUndoAction(
        target, [undoHandler = std::move(undoHandler)](void* t) { undoHandler(*static_cast<Target*>(t)); });
}
