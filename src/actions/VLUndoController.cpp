/*
 * Wraps one undo manager and adds a lock and an action object for each registered step. While
 * locked, undo, redo and resuming do nothing and undoManager() hides the manager, but registering,
 * naming, withdrawing and refusing steps still reach it. The manager's change notification is
 * passed on as the controller's own, which locking and unlocking post too.
 */
#include "VLUndoController.h"

#include "Assert.h"
#include "UndoManager.h"
#include "VLLog.h"

VLUndoController::VLUndoController(std::shared_ptr<UndoManager> undoManager)
    : m_undoManager(std::move(undoManager))
{
    VL_PARAMETER_ASSERT(m_undoManager, "undoManager");
    m_undoManager->setLevelsOfUndo(VLUndoControllerLevelsOfUndo);
    m_undoManagerObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(UndoManagerDidChangeNotification), m_undoManager.get(),
        [this](const Notification&) { didChange(); });
}

VLUndoController::~VLUndoController() = default;

UndoManager* VLUndoController::undoManager() const
{
    return isLocked() ? nullptr : m_undoManager.get();
}

void VLUndoController::lock(const QString& identifier)
{
    // An empty identifier is how isLocked() tells the unlocked state, so it can't stand for a
    // lock.
    VL_PARAMETER_ASSERT(!identifier.isEmpty(), "identifier");
    // The first lock wins. With "a" held, lock("b") is only logged and a later unlock("b") is
    // ignored, so the end of the refused command doesn't release the lock of the running one.
    if (isLocked()) {
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("The undo controller is locked already with identifier '%1'")
                         .arg(m_lockIdentifier));
        return;
    }
    m_lockIdentifier = identifier;
    didChange();
}

void VLUndoController::unlock(const QString& identifier)
{
    if (!isLocked() || identifier != m_lockIdentifier)
        return;
    m_lockIdentifier.clear();
    didChange();
}

// The target arrives untyped; the registerUndoWithTarget template wraps the handler so that it
// casts the pointer back to the target's type.
std::shared_ptr<VLUndoAction> VLUndoController::registerUndoAction(std::shared_ptr<void> target,
                                                                   VLUndoAction::Handler handler)
{
    VL_ASSERT_MAIN_THREAD();
    // Read now and stored in the step, because the manager's undoing or redoing state lasts only
    // while that undo or redo runs.
    const VLUndoActionMode mode = m_undoManager->isUndoing()   ? VLUndoActionMode::Undoing
                                  : m_undoManager->isRedoing() ? VLUndoActionMode::Redoing
                                                               : VLUndoActionMode::Normal;
    auto undoAction = std::make_shared<VLUndoAction>(std::move(target), std::move(handler), mode);
    // The manager keeps the step (and through it the target) until it runs, is withdrawn or falls
    // off the level limit.
    m_undoManager->registerUndoWithTarget(undoAction, [](VLUndoAction& action) { action.invoke(); });
    // Weak, so the controller doesn't keep a spent step and its target alive.
    m_newestUndoAction = undoAction;
    return undoAction;
}

// The name is held twice, by the manager and by the action object, and both are set here. Once the
// newest action is gone, only the manager is told.
void VLUndoController::setUndoActionName(const QString& name)
{
    m_undoManager->setActionName(name);
    if (const auto newest = m_newestUndoAction.lock())
        newest->setName(name);
}

void VLUndoController::renameUndoAction(const std::shared_ptr<VLUndoAction>& undoAction, const QString& name)
{
    if (!undoAction)
        return;
    undoAction->setName(name);
    // The action object is the target of its own registration, so its address is enough to find
    // the step.
    m_undoManager->setActionNameOfStepWithTarget(undoAction.get(), name);
}

void VLUndoController::invalidateUndoAction(const std::shared_ptr<VLUndoAction>& undoAction)
{
    if (undoAction)
        m_undoManager->removeAllActionsWithTarget(undoAction.get());
}

void VLUndoController::removeAllUndoActions()
{
    m_undoManager->removeAllActions();
    // Posted on each call, even when there was nothing to forget.
    didChange();
}

void VLUndoController::refuseRunningUndoAction()
{
    m_undoManager->refuseRunningStep();
}

bool VLUndoController::refuseLastUndoAction()
{
    return m_undoManager->refuseLastRunStep();
}

void VLUndoController::deferRunningUndoAction()
{
    m_undoManager->deferRunningStep();
}

bool VLUndoController::resumeDeferredUndoAction()
{
    // While locked the manager isn't asked at all, so the deferred step is left as it was and the
    // answer is false.
    return !isLocked() && m_undoManager->resumeDeferredStep();
}

bool VLUndoController::isResumingUndoAction() const
{
    return m_undoManager->isResumingStep();
}

bool VLUndoController::canUndo() const
{
    return !isLocked() && m_undoManager->canUndo();
}

bool VLUndoController::canRedo() const
{
    return !isLocked() && m_undoManager->canRedo();
}

QString VLUndoController::undoMenuItemTitle() const
{
    // Reads the manager even while locked, unlike canUndo(), so the title doesn't depend on the
    // lock.
    return m_undoManager->undoMenuItemTitle();
}

QString VLUndoController::undoActionName() const
{
    return m_undoManager->undoActionName();
}

QString VLUndoController::redoMenuItemTitle() const
{
    return m_undoManager->redoMenuItemTitle();
}

void VLUndoController::undo()
{
    // Tested here too, so a caller that didn't ask canUndo() first still changes nothing while
    // locked.
    if (!isLocked())
        m_undoManager->undo();
}

void VLUndoController::redo()
{
    if (!isLocked())
        m_undoManager->redo();
}

void VLUndoController::didChange() const
{
    // The controller is the sender, so an observer can tell which repository's undo state changed.
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLUndoControllerDidChangeNotification),
                                             this);
}
