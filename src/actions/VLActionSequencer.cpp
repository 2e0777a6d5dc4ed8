/*
 * Steps through a list of named actions, with one index that counts the steps already started.
 * That index yields the current step, the end and the progress.
 */
#include "VLActionSequencer.h"

#include "Assert.h"

#include <algorithm>

void VLActionSequencer::addActionWithName(const QString& name, std::function<void()> action)
{
    VL_PARAMETER_ASSERT(!name.isEmpty(), "name");
    VL_PARAMETER_ASSERT(action, "action");
    m_items.append({name, std::move(action)});
}

void VLActionSequencer::performNextAction()
{
    if (isFinished() || m_currentSequenceIndex >= quint64(m_items.size()))
        return;
    // A copy, since a step may clear the list.
    const std::function<void()> action = m_items[qsizetype(m_currentSequenceIndex++)].action;
    // The index has already advanced, so a step may call performNextAction itself.
    action();
}

void VLActionSequencer::rewind()
{
    m_currentSequenceIndex = 0;
}

void VLActionSequencer::clear()
{
    rewind();
    m_items.clear();
}

bool VLActionSequencer::isFinished() const
{
    // An empty list is not finished, and adding a step after the last one started makes this false
    // again.
    return !m_items.isEmpty() && m_currentSequenceIndex == quint64(m_items.size());
}

std::optional<VLActionSequenceItem> VLActionSequencer::currentAction() const
{
    if (m_currentSequenceIndex == 0)
        return std::nullopt;
    return m_items[qsizetype(m_currentSequenceIndex - 1)];
}

double VLActionSequencer::currentProgressValue() const
{
    // With four steps the value is 0.25 before the start, 0.5 once the first has started, and 1.0
    // from the third on.
    if (m_items.isEmpty())
        return 0.0;
    // After the last step the formula would give (n + 1) / n.
    return std::min(1.0, double(m_currentSequenceIndex + 1) / double(m_items.size()));
}
