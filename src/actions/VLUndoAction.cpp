/*
 * Runs a step's handler on its untyped target, and its success handler once.
 */
#include "VLUndoAction.h"

#include <utility>

VLUndoAction::VLUndoAction(std::shared_ptr<void> target, Handler handler, VLUndoActionMode mode)
    : m_target(std::move(target))
    , m_handler(std::move(handler))
    , m_mode(mode)
{
}

void VLUndoAction::invoke() const
{
    m_handler(m_target.get());
}

void VLUndoAction::commandDidSucceed()
{
    // Emptied before the call, so a second call does nothing and a handler set during the call is
    // kept.
    if (const auto handler = std::exchange(m_commandDidSucceed, {}))
        handler();
}
