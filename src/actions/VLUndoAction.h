#pragma once

#include <QString>
#include <functional>
#include <memory>

// What the undo manager was doing when a step was registered.
enum class VLUndoActionMode { Normal = 0, Undoing = 1, Redoing = 2 };

// One registered undo step of a repository: its target, its handler and its name. The step is the
// target of its registration with the undo manager, so withdrawing it removes exactly its own.
class VLUndoAction {
public:
    using Handler = std::function<void(void*)>;
    VLUndoAction(std::shared_ptr<void> target, Handler handler, VLUndoActionMode mode);

    VLUndoActionMode mode() const { return m_mode; }
    // The command that registered the step runs as the redo (or the undo) of another.
    bool isRedoing() const { return m_mode == VLUndoActionMode::Redoing; }
    bool isUndoing() const { return m_mode == VLUndoActionMode::Undoing; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // Calls the handler with the target.
    void invoke() const;
    // Run once when the command that registered the step has succeeded: a step that puts files
    // back records there what the command left, to refuse an undo over a later change.
    void setCommandDidSucceedHandler(std::function<void()> handler)
    {
        m_commandDidSucceed = std::move(handler);
    }
    void commandDidSucceed();

private:
    const std::shared_ptr<void> m_target;
    const Handler m_handler;
    const VLUndoActionMode m_mode;
    QString m_name;
    std::function<void()> m_commandDidSucceed;
};
