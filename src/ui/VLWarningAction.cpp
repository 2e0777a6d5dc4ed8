/*
 * Builds a shared action from a title and a handler, checking both at construction.
 */
#include "VLWarningAction.h"

#include "Assert.h"

VLWarningAction::VLWarningAction(const QString& title, std::function<void()> block)
    : m_title(title)
    , m_block(std::move(block))
{
    VL_PARAMETER_ASSERT(!m_title.isNull(), "title");
    // The member is checked, not the parameter, which has already been moved from.
    VL_PARAMETER_ASSERT(m_block, "block");
}

std::shared_ptr<VLWarningAction> VLWarningAction::actionWithTitle(const QString& title,
                                                                  std::function<void()> block)
{
    return std::make_shared<VLWarningAction>(title, std::move(block));
}
