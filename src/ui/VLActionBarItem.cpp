/*
 * Checks the parts of an action when it is made and offers factories that return shared items.
 */
#include "VLActionBarItem.h"

#include "Assert.h"

VLActionBarAction::VLActionBarAction(QString title, Block block)
    : m_title(std::move(title))
    , m_block(std::move(block))
{
    // The members are checked because the parameters have been moved from. An empty title passes,
    // a null one does not.
    VL_PARAMETER_ASSERT(!m_title.isNull(), "title");
    VL_PARAMETER_ASSERT(m_block, "block");
}

std::shared_ptr<VLActionBarAction> VLActionBarAction::actionWithTitle(const QString& title, Block block)
{
    return std::make_shared<VLActionBarAction>(title, std::move(block));
}

VLActionBarGroup::VLActionBarGroup(QList<std::shared_ptr<VLActionBarAction>> actions)
    : m_actions(std::move(actions))
{
}

std::shared_ptr<VLActionBarGroup>
VLActionBarGroup::groupWithActions(const QList<std::shared_ptr<VLActionBarAction>>& actions)
{
    return std::make_shared<VLActionBarGroup>(actions);
}
