/*
 * Queues work for a request the calling thread will send and runs it in order when told; work
 * added from then on runs at once.
 */
#include "HostingAPIRequest.h"

#include <utility>

void HostingAPIRequest::whileAwaitingAnswer(std::function<void()> work)
{
    if (m_isSentByCallingThread)
        m_workWhileAwaitingAnswer.push_back(std::move(work));
    else if (work)
        work();
}

void HostingAPIRequest::runWorkWhileAwaitingAnswer()
{
    m_isSentByCallingThread = false;
    for (const std::function<void()>& work : std::exchange(m_workWhileAwaitingAnswer, {}))
        if (work)
            work();
}
