/*
 * Reads commits on a thread of its own into a buffer and hands them out in pages on request. The
 * thread both fills the buffer and calls the page handler; callers only leave a request under the
 * mutex and wake it. Once the buffer holds the read-ahead and no request waits, the thread blocks
 * inside the enumeration callback until the next request. After the last commit it stays to serve
 * what is left, until the destructor cancels and joins it.
 */
#include "VLHistoryCommitStream.h"

#include "Error.h"
#include "GitCancellationToken.h"

#include <condition_variable>
#include <mutex>
#include <thread>

struct VLHistoryCommitStream::State {
    ZODivRepository repository;
    QStringList revisions;
    QStringList filePaths;
    ZODivLogOptions options;
    std::optional<ZODivCommitGraphDrawer> graphDrawer; // the stream's thread only
    qsizetype readAhead = 0;
    PageHandler pageHandler;
    std::shared_ptr<GitCancellationToken> cancellationToken = GitCancellationToken::make();

    // Guards the fields from here to the error. Those above are set before the thread starts.
    std::mutex mutex;
    std::condition_variable condition;
    Page buffer;
    qsizetype requestedCount = 0; // 0: no request waits
    bool servesAllRead = false; // the request takes every commit read
    bool readsWithoutBound = false;
    bool isAtEnd = false;
    bool isCancelled = false;
    ErrorPtr error;
    std::thread thread;

    // Hands out the page asked for once it is there, outside the lock.
    void serveRequest(std::unique_lock<std::mutex>& lock)
    {
        // A request waits for its full count unless reading has ended: with 30 commits left, a
        // request for 50 then gets 30, and a later one gets an empty page.
        while (!isCancelled && requestedCount > 0 && (buffered() >= requestedCount || isAtEnd)) {
            Page page;
            if (servesAllRead || requestedCount >= buffered()) {
                std::swap(page, buffer);
            } else {
                page.commits = buffer.commits.first(requestedCount);
                buffer.commits.remove(0, requestedCount);
                if (graphDrawer) {
                    page.graphRows = buffer.graphRows.first(requestedCount);
                    buffer.graphRows.remove(0, requestedCount);
                }
            }
            // Cleared before the handler runs, so that a request made from within the handler is
            // kept and served by the next turn of the loop.
            requestedCount = 0;
            // With 80 commits left at the end, a request for 50 is not the last page; the next one
            // is, and it alone carries the error.
            const bool pageIsAtEnd = isAtEnd && buffer.commits.isEmpty();
            const ErrorPtr pageError = pageIsAtEnd ? error : nullptr;
            lock.unlock();
            // Called on the stream's thread. The handler must not destroy the stream, whose
            // destructor joins this thread.
            pageHandler(page, pageIsAtEnd, pageError);
            lock.lock();
        }
    }

    qsizetype buffered() const { return buffer.commits.size(); }

    void run()
    {
        ErrorPtr runError;
        const bool succeeded = ZODivCommit::enumerateCommitsForRevisions(
            revisions, filePaths, repository, options, cancellationToken,
            [this](const ZODivCommit& commit) {
                // Laid out as it is read, so that a page asked for later is ready.
                std::optional<ZODivCommitGraphLines> row;
                // Drawn before locking, so a caller making a request does not wait for the layout.
                if (graphDrawer)
                    row = graphDrawer->drawGraphForCommit(commit, nullptr);
                std::unique_lock lock(mutex);
                buffer.commits.append(commit);
                // A commit without a row gets an empty one: pages cut both lists by the same
                // count, so they must stay equally long.
                if (graphDrawer)
                    buffer.graphRows.append(row ? std::move(*row) : ZODivCommitGraphLines());
                // Blocking here stops reading the pipe, and git soon waits on it.
                for (;;) {
                    serveRequest(lock);
                    // With a read-ahead of 200, reading stops at 200 commits; a request for 50
                    // leaves 150, and reading goes on.
                    if (isCancelled || readsWithoutBound || buffered() < readAhead + requestedCount)
                        break;
                    condition.wait(lock);
                }
            },
            &runError);
        std::unique_lock lock(mutex);
        isAtEnd = true;
        error = succeeded ? nullptr : runError;
        // The wait has no condition of its own, so each wake-up, even a spurious one, checks for a
        // request and for cancellation again.
        for (;;) {
            serveRequest(lock);
            if (isCancelled)
                return;
            condition.wait(lock);
        }
    }
};

VLHistoryCommitStream::VLHistoryCommitStream(ZODivRepository repository, QStringList revisions,
                                             QStringList filePaths, ZODivLogOptions options,
                                             std::optional<ZODivCommitGraphDrawer> graphDrawer,
                                             qsizetype readAhead, PageHandler pageHandler)
    : m_state(std::make_unique<State>())
{
    m_state->repository = std::move(repository);
    m_state->revisions = std::move(revisions);
    m_state->filePaths = std::move(filePaths);
    m_state->options = std::move(options);
    m_state->graphDrawer = std::move(graphDrawer);
    // A negative value could stall a request: with -5 and a request for 3, reading would stop
    // after one commit.
    m_state->readAhead = std::max<qsizetype>(readAhead, 1);
    m_state->pageHandler = std::move(pageHandler);
    // Starts last, as the thread reads the fields above without the lock. The bare pointer holds
    // because the destructor joins before the state goes.
    m_state->thread = std::thread([state = m_state.get()] { state->run(); });
}

VLHistoryCommitStream::~VLHistoryCommitStream()
{
    {
        const std::lock_guard lock(m_state->mutex);
        // Set under the lock, or the thread could test the flag, miss the notification and then
        // wait forever.
        m_state->isCancelled = true;
    }
    m_state->cancellationToken->cancel();
    m_state->condition.notify_all();
    m_state->thread.join();
}

void VLHistoryCommitStream::requestPage(qsizetype count)
{
    {
        const std::lock_guard lock(m_state->mutex);
        // At least 1, since 0 means that no request waits. A request still waiting is replaced,
        // not added to.
        m_state->requestedCount = std::max<qsizetype>(count, 1);
        m_state->servesAllRead = false;
    }
    m_state->condition.notify_all();
}

void VLHistoryCommitStream::requestReadCommits(qsizetype minimum)
{
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->requestedCount = std::max<qsizetype>(minimum, 1);
        m_state->servesAllRead = true;
        // Stays set for the rest of the stream: a later requestPage limits its page again, but not
        // the reading.
        m_state->readsWithoutBound = true;
    }
    m_state->condition.notify_all();
}
