#pragma once

#include <atomic>
#include <memory>

// Shared between the thread that runs git and any thread that may cancel it. Once cancelled it
// stays cancelled: every run that watches it ends, and later runs with it do not start.
class GitCancellationToken {
public:
    GitCancellationToken();
    ~GitCancellationToken();
    GitCancellationToken(const GitCancellationToken&) = delete;
    GitCancellationToken& operator=(const GitCancellationToken&) = delete;

    static std::shared_ptr<GitCancellationToken> make();

    void cancel();
    bool isCancelled() const;

private:
    friend class GitRunner;
    // Readable once cancelled, so that a run waiting in poll() wakes at once.
    int wakeDescriptor() const { return m_pipe[0]; }

    std::atomic<bool> m_cancelled{false};
    int m_pipe[2] = {-1, -1};
};
