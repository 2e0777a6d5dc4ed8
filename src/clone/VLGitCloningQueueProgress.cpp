/*
 * Keeps two running sums and clamps them so that, for amounts that are not negative, the current
 * value stays between 0 and the maximum.
 */
#include "VLGitCloningQueueProgress.h"

#include <algorithm>

VLGitCloningQueueProgress& VLGitCloningQueueProgress::currentProgress()
{
    static VLGitCloningQueueProgress progress;
    return progress;
}

void VLGitCloningQueueProgress::incrementMaxProgressValue()
{
    m_maxProgressValue += 1;
}

void VLGitCloningQueueProgress::decrementMaxProgressValue()
{
    m_maxProgressValue = std::max(0.0, m_maxProgressValue - 1);
    // Ending the last clone takes the maximum from 1 to 0, which pulls a leftover current value to
    // 0 too.
    m_currentProgressValue = std::min(m_currentProgressValue, m_maxProgressValue);
}

void VLGitCloningQueueProgress::increaseCurrentProgressValueBy(double amount)
{
    m_currentProgressValue = std::min(m_maxProgressValue, m_currentProgressValue + amount);
}

void VLGitCloningQueueProgress::decreaseCurrentProgressValueBy(double amount)
{
    m_currentProgressValue = std::max(0.0, m_currentProgressValue - amount);
}
