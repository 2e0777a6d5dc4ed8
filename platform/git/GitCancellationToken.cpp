/*
 * Cancelling sets an atomic flag, then writes one byte that waiting runs poll for but never read,
 * so the pipe stays readable.
 */
#include "GitCancellationToken.h"

#include <fcntl.h>
#include <unistd.h>

GitCancellationToken::GitCancellationToken()
{
    // Without a pipe the flag still works: a waiting run then checks it at intervals.
    if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        m_pipe[0] = m_pipe[1] = -1;
}

GitCancellationToken::~GitCancellationToken()
{
    for (const int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

std::shared_ptr<GitCancellationToken> GitCancellationToken::make()
{
    return std::make_shared<GitCancellationToken>();
}

void GitCancellationToken::cancel()
{
    if (m_cancelled.exchange(true))
        return;
    if (m_pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_pipe[1], &byte, 1);
    }
}

bool GitCancellationToken::isCancelled() const
{
    return m_cancelled.load();
}
