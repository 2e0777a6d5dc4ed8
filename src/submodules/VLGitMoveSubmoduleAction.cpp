/*
 * Moves a submodule through the submodule manager and, when the rename bit is set, follows with a
 * second manager call that names it after its new path. The rename starts only after the move has
 * reported success; a failed move ends the action with its error.
 */
#include "VLGitMoveSubmoduleAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitSubmoduleManager.h"

VLGitMoveSubmoduleAction::VLGitMoveSubmoduleAction(const std::shared_ptr<VLGitRepository>& repository,
                                                   QString submoduleName, QString submodulePath,
                                                   QString destinationPath, qint64 options)
    : VLGitSubmoduleAction(repository)
    , m_submoduleName(std::move(submoduleName))
    , m_submodulePath(std::move(submodulePath))
    , m_destinationPath(std::move(destinationPath))
    , m_options(options)
{
    VL_PARAMETER_ASSERT(!m_submoduleName.isEmpty(), "name");
    VL_PARAMETER_ASSERT(!m_submodulePath.isEmpty(), "submodulePath");
    VL_PARAMETER_ASSERT(!m_destinationPath.isEmpty(), "newSubmodulePath");
}

void VLGitMoveSubmoduleAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The bit is masked, so others may be set beside it: options 3 renames, options 1 only moves.
    if (!(m_options & VLGitMoveSubmoduleOptionRename)) {
        submoduleManager().moveSubmoduleAtPath(m_submodulePath, m_destinationPath, mainQueueEndingHandler());
        return;
    }
    const std::weak_ptr<VLAction> weak = weak_from_this();
    const auto ending = actionEndingHandler();
    submoduleManager().moveSubmoduleAtPath(
        m_submodulePath, m_destinationPath, [weak, ending](const ErrorPtr& error) {
            // The follow-up hops to the main queue, the thread main() requires for its own manager
            // calls. If the action is gone by then, no rename is started.
            MainQueue::async([weak, ending, error] {
                const auto self = std::static_pointer_cast<VLGitMoveSubmoduleAction>(weak.lock());
                if (!self)
                    return;
                if (error)
                    ending(error);
                else
                    self->actionDidFinishMoving();
            });
        });
}

void VLGitMoveSubmoduleAction::actionDidFinishMoving()
{
    // A submodule named "libs/b" that moved from "libs/a" to "libs/b" already has the right name,
    // so the action ends here with success.
    if (m_submoduleName == m_destinationPath) {
        actionEndingHandler()(nullptr);
        return;
    }
    submoduleManager().renameSubmoduleWithName(m_submoduleName, m_destinationPath, mainQueueEndingHandler());
}
