/*
 * Registrations collect in the innermost open group, or become a step at once when none is open,
 * and finished steps move between the undo and redo stacks. Both undo and redo go through `run`,
 * which opens a group of its own so that what the handlers register is gathered as the opposite
 * step. Refusing or deferring only sets flags that `run` reads after the handlers have returned.
 * Changes end in `didChange`, which also forgets the last run step, so code that wants to keep
 * that step must store it afterwards.
 */
#include "UndoManager.h"

#include "Assert.h"
#include "NotificationCenter.h"

#include <algorithm>
#include <utility>

UndoManager::UndoManager() = default;

UndoManager::~UndoManager() = default;

quint64 UndoManager::newStepSerial()
{
    // One counter serves all managers and has no lock, so steps must be built on one thread.
    // Moving a step keeps its number.
    static quint64 lastSerial = 0;
    return ++lastSerial;
}

void UndoManager::registerUndo(Registration registration)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_openGroups.empty()) {
        // A registration in normal use makes the steps that were undone unreachable.
        if (m_state == State::Normal) {
            m_redoStack.clear();
            m_lastRunStep.reset();
        }
        m_openGroups.back().registrations.push_back(std::move(registration));
        return;
    }
    // `run` keeps a group open while handlers run, so a registration that gets here comes from
    // normal use and ends the redo history.
    m_redoStack.clear();
    Step step;
    step.registrations.push_back(std::move(registration));
    push(m_undoStack, std::move(step));
    didChange();
}

void UndoManager::removeAllActionsWithTarget(const void* target)
{
    const auto hasTarget = [target](const Registration& registration) {
        return registration.target.get() == target;
    };
    const auto removeFrom = [&](std::vector<Step>& steps, bool dropsEmptySteps) {
        for (Step& step : steps)
            std::erase_if(step.registrations, hasTarget);
        if (dropsEmptySteps)
            std::erase_if(steps, [](const Step& step) { return step.registrations.empty(); });
    };
    removeFrom(m_undoStack, true);
    removeFrom(m_redoStack, true);
    // Open groups stay even when emptied, since `run` and `endUndoGrouping` still have to take
    // them off the end.
    removeFrom(m_openGroups, false);
    didChange();
}

void UndoManager::removeAllActions()
{
    m_undoStack.clear();
    m_redoStack.clear();
    for (Step& group : m_openGroups)
        group.registrations.clear();
    didChange();
}

void UndoManager::setActionName(const QString& actionName)
{
    // During an undo or redo the open group is the opposite step, so a handler that sets a name
    // renames that one and not the step being run.
    if (!m_openGroups.empty())
        m_openGroups.back().actionName = actionName;
    else if (!m_undoStack.empty())
        m_undoStack.back().actionName = actionName;
    didChange();
}

void UndoManager::setActionNameOfStepWithTarget(const void* target, const QString& actionName)
{
    const auto holdsTarget = [target](const Step& step) {
        return std::any_of(step.registrations.cbegin(), step.registrations.cend(),
                           [target](const Registration& registration) { return registration.target.get() == target; });
    };
    // Only the first match is renamed, looking through the undo stack from its oldest step, then
    // redo, then open groups. Without a match nothing is posted.
    for (std::vector<Step>* steps : {&m_undoStack, &m_redoStack, &m_openGroups}) {
        const auto step = std::find_if(steps->begin(), steps->end(), holdsTarget);
        if (step == steps->end())
            continue;
        step->actionName = actionName;
        didChange();
        return;
    }
}

QString UndoManager::undoActionName() const
{
    return m_undoStack.empty() ? QString() : m_undoStack.back().actionName;
}

QString UndoManager::redoActionName() const
{
    return m_redoStack.empty() ? QString() : m_redoStack.back().actionName;
}

QString UndoManager::undoMenuItemTitle() const
{
    const QString name = undoActionName();
    return name.isEmpty() ? QStringLiteral("Undo") : QStringLiteral("Undo %1").arg(name);
}

QString UndoManager::redoMenuItemTitle() const
{
    const QString name = redoActionName();
    return name.isEmpty() ? QStringLiteral("Redo") : QStringLiteral("Redo %1").arg(name);
}

void UndoManager::undo()
{
    run(m_undoStack, m_redoStack, State::Undoing);
}

void UndoManager::redo()
{
    run(m_redoStack, m_undoStack, State::Redoing);
}

void UndoManager::run(std::vector<Step>& from, std::vector<Step>& to, State state)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_state != State::Normal || !m_openGroups.empty() || from.empty())
        return;
    // Taken off its stack before the handlers run, so a handler that clears or edits the stacks
    // does not disturb the loop over these registrations.
    Step step = std::move(from.back());
    from.pop_back();
    m_state = state;
    // What the handlers register becomes the opposite step, under the same name.
    m_openGroups.push_back(Step{step.actionName, {}});
    // Later registrations of a step build on earlier ones, so they are taken back first.
    for (auto it = step.registrations.rbegin(); it != step.registrations.rend(); ++it)
        it->handler(it->target.get());
    Step opposite = std::move(m_openGroups.back());
    m_openGroups.pop_back();
    // Must precede `didChange`, which posts nothing while a run is in progress.
    m_state = State::Normal;
    if (m_refusesRunningStep) {
        m_refusesRunningStep = false;
        // The opposite step is simply dropped here. The step goes back with its serial unchanged,
        // which is how a deferred step is recognised later.
        from.push_back(std::move(step));
        didChange();
        if (m_defersRunningStep)
            m_deferredStep = DeferredStep{state, from.back().serial};
        m_defersRunningStep = false;
        return;
    }
    // Handlers that registered nothing leave no empty step on the other stack. The flag tells
    // `refuseLastRunStep` whether there is one to take off.
    const bool hasOpposite = !opposite.registrations.empty();
    if (hasOpposite)
        push(to, std::move(opposite));
    didChange();
    // Stored after `didChange`, which would otherwise reset it at once.
    m_lastRunStep = RunStep{std::move(step), state == State::Undoing, hasOpposite};
}

void UndoManager::refuseRunningStep()
{
    VL_ASSERT(m_state != State::Normal, QStringLiteral("refuseRunningStep called outside an undo or redo"));
    // The remaining handlers of the step still run. Outside a run the flag stays false, so it
    // cannot refuse the next undo by mistake.
    m_refusesRunningStep = m_state != State::Normal;
}

bool UndoManager::refuseLastRunStep()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_lastRunStep)
        return false;
    RunStep run = std::move(*m_lastRunStep);
    m_lastRunStep.reset();
    std::vector<Step>& from = run.wasUndone ? m_undoStack : m_redoStack;
    std::vector<Step>& to = run.wasUndone ? m_redoStack : m_undoStack;
    // Changes to either stack reset `m_lastRunStep`, so the newest entry here is still the
    // opposite step. After undoing A, which put A' on the redo stack, this removes A' and then
    // puts A back on the undo stack.
    if (run.hasOpposite && !to.empty())
        to.pop_back();
    push(from, std::move(run.step));
    didChange();
    return true;
}

void UndoManager::deferRunningStep()
{
    refuseRunningStep();
    m_defersRunningStep = m_refusesRunningStep;
}

bool UndoManager::resumeDeferredStep()
{
    VL_ASSERT_MAIN_THREAD();
    // Returning here keeps the deferral, so the caller can try again once the group is closed or
    // the run is over.
    if (!m_deferredStep || m_state != State::Normal || !m_openGroups.empty())
        return false;
    // Cleared before the run, so that handlers may defer the step anew. A deferral that turns out
    // to be stale below is forgotten as well.
    const DeferredStep deferred = *std::exchange(m_deferredStep, std::nullopt);
    const State state = deferred.state;
    const std::vector<Step>& from = state == State::Undoing ? m_undoStack : m_redoStack;
    // With step 7 deferred, a newer step 8 on top makes this fail, while removing an older step
    // below 7 does not.
    if (from.empty() || from.back().serial != deferred.serial)
        return false;
    m_isResumingStep = true;
    if (state == State::Undoing)
        undo();
    else
        redo();
    m_isResumingStep = false;
    return true;
}

void UndoManager::beginUndoGrouping()
{
    VL_ASSERT_MAIN_THREAD();
    m_openGroups.push_back(Step{});
}

void UndoManager::endUndoGrouping()
{
    VL_ASSERT(!m_openGroups.empty(), QStringLiteral("endUndoGrouping called with no open group"));
    if (m_openGroups.empty())
        return;
    Step group = std::move(m_openGroups.back());
    m_openGroups.pop_back();
    if (group.registrations.empty())
        return;
    if (!m_openGroups.empty()) {
        Step& outer = m_openGroups.back();
        // The outer group's own name wins; among nested groups the first one with a name supplies
        // it otherwise.
        if (outer.actionName.isEmpty())
            outer.actionName = group.actionName;
        std::move(group.registrations.begin(), group.registrations.end(),
                  std::back_inserter(outer.registrations));
        return;
    }
    push(m_undoStack, std::move(group));
    didChange();
}

void UndoManager::setLevelsOfUndo(int levels)
{
    // A negative count becomes 0, which means no limit.
    m_levelsOfUndo = std::max(levels, 0);
    limit(m_undoStack);
    limit(m_redoStack);
    didChange();
}

void UndoManager::push(std::vector<Step>& stack, Step step)
{
    stack.push_back(std::move(step));
    limit(stack);
}

void UndoManager::limit(std::vector<Step>& stack) const
{
    // With five steps and a limit of three, the first two are erased.
    if (m_levelsOfUndo > 0 && int(stack.size()) > m_levelsOfUndo)
        stack.erase(stack.begin(), stack.end() - m_levelsOfUndo);
}

void UndoManager::didChange()
{
    // Done even when no notification goes out, since a change inside an open group also makes the
    // last run step stale.
    m_lastRunStep.reset();
    if (m_state == State::Normal && m_openGroups.empty())
        NotificationCenter::defaultCenter().post(QString::fromLatin1(UndoManagerDidChangeNotification), this);
}
