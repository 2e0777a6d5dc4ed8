#include "VLUndoAction.h"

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
