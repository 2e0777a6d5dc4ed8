#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// Posted with the manager as sender whenever what undo or redo would do, or their names, changed;
// never in the middle of an undo, a redo or an open group.
inline constexpr char UndoManagerDidChangeNotification[] = "UndoManagerDidChangeNotification";

// Undo and redo of registered handlers, kept as steps on two stacks. The handlers run by an undo
// make up the redo step through their own registrations, and the other way round. A registration
// outside a group is a step of its own; nested groups make one step. A registration keeps its
// target alive until it runs, is removed or falls off the level limit. Main thread only.
class UndoManager {
public:
    UndoManager();
    ~UndoManager();
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // The handler is called with the target when the step is undone (or redone).
    template <class Target>
    void registerUndoWithTarget(const std::shared_ptr<Target>& target,
                                std::type_identity_t<std::function<void(Target&)>> handler);
    // Removes them from both stacks and from open groups; steps left empty go.
    void removeAllActionsWithTarget(const void* target);
    void removeAllActions();

    // Names the step being built, or else the newest undo step.
    void setActionName(const QString& actionName);
    // Names the step that holds the target's registration, wherever it stands now: a command that
    // learns only as it ends what it did renames its step after later ones were registered.
    void setActionNameOfStepWithTarget(const void* target, const QString& actionName);
    QString undoActionName() const;
    QString redoActionName() const;
    // "Undo" and "Redo", followed by the step's name when it has one.
    QString undoMenuItemTitle() const;
    QString redoMenuItemTitle() const;

    bool canUndo() const { return !m_undoStack.empty(); }
    bool canRedo() const { return !m_redoStack.empty(); }
    // Nothing while a group is open or an undo or redo runs.
    void undo();
    void redo();
    bool isUndoing() const { return m_state == State::Undoing; }
    bool isRedoing() const { return m_state == State::Redoing; }
    // Called by a handler of the step being undone or redone that cannot act now: the step stays
    // where it was, with the other stack as it is, and what its handlers registered is dropped.
    void refuseRunningStep();
    // The same for the step undone or redone last, once its handlers learned only after they
    // returned that they could not act (git refused what they started); nothing, and false, once
    // either stack changed since.
    bool refuseLastRunStep();
    // Called by a handler of the step being undone or redone that must first learn what it cannot
    // learn at once (where HEAD is, from git): the step stays where it was, as if refused, until
    // resumeDeferredStep runs it again the same way; its handlers then find isResumingStep() true.
    void deferRunningStep();
    // False, running nothing, once the step is no longer the one Undo (or Redo) would run: a newer
    // step came, or it went. Other steps renamed or withdrawn meanwhile leave it to be resumed.
    bool resumeDeferredStep();
    bool isResumingStep() const { return m_isResumingStep; }

    void beginUndoGrouping();
    void endUndoGrouping();
    int groupingLevel() const { return int(m_openGroups.size()); }

    // The most steps each stack keeps, oldest dropped first; 0 keeps all.
    int levelsOfUndo() const { return m_levelsOfUndo; }
    void setLevelsOfUndo(int levels);

private:
    struct Registration {
        std::shared_ptr<void> target;
        std::function<void(void*)> handler;
    };
    struct Step {
        QString actionName;
        std::vector<Registration> registrations;
        // Which step it is, wherever it moves.
        quint64 serial = newStepSerial();
    };
    enum class State { Normal, Undoing, Redoing };
    struct RunStep {
        Step step;
        bool wasUndone = false;
        bool hasOpposite = false;
    };

    static quint64 newStepSerial();
    void registerUndo(Registration registration);
    void run(std::vector<Step>& from, std::vector<Step>& to, State state);
    void push(std::vector<Step>& stack, Step step);
    void limit(std::vector<Step>& stack) const;
    void didChange();

    std::vector<Step> m_undoStack;
    std::vector<Step> m_redoStack;
    std::vector<Step> m_openGroups;
    State m_state = State::Normal;
    bool m_refusesRunningStep = false;
    // Kept until the stacks change again, for refuseLastRunStep.
    std::optional<RunStep> m_lastRunStep;
    bool m_defersRunningStep = false;
    struct DeferredStep {
        State state;
        quint64 serial;
    };
    // The deferred step and how it was run, until it is resumed or another one is deferred.
    std::optional<DeferredStep> m_deferredStep;
    bool m_isResumingStep = false;
    int m_levelsOfUndo = 0;
};

template <class Target>
void UndoManager::registerUndoWithTarget(const std::shared_ptr<Target>& target,
                                         std::type_identity_t<std::function<void(Target&)>> handler)
{
    registerUndo({target, [handler = std::move(handler)](void* t) { handler(*static_cast<Target*>(t)); }});
}
