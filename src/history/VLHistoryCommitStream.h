#pragma once

#include "ZODivCommit.h"
#include "ZODivCommitGraphDrawer.h"
#include "ZODivLogOptions.h"
#include "ZODivRepository.h"

#include <QList>
#include <functional>
#include <memory>

// One `git log` of a history list, read page by page on a thread of its own. It reads at most a
// bounded span ahead of the pages asked for and then leaves git blocked on its full pipe, so a
// long history costs nothing until it is scrolled, and no worker of the repository's queue is
// held meanwhile (writes of the history group would wait behind it). Pages are cut from this one
// stream, never by skipping, so they continue each other exactly. With a graph drawer, each commit's
// row of the graph is laid out as soon as the commit is read, so a page asked for is ready.
class VLHistoryCommitStream {
public:
    struct Page {
        QList<ZODivCommit> commits; // fewer than asked only at the end
        QList<ZODivCommitGraphLines> graphRows; // one for each commit when the stream draws a graph
    };
    // Called on the stream's thread, one page at a time in stream order: the page, whether the
    // stream has ended, and its error if it failed.
    using PageHandler = std::function<void(Page& page, bool isAtEnd, const ErrorPtr& error)>;

    VLHistoryCommitStream(ZODivRepository repository, QStringList revisions, QStringList filePaths,
                          ZODivLogOptions options, std::optional<ZODivCommitGraphDrawer> graphDrawer,
                          qsizetype readAhead, PageHandler pageHandler);
    // Kills git and waits for the thread, which ends at once.
    ~VLHistoryCommitStream();
    VLHistoryCommitStream(const VLHistoryCommitStream&) = delete;
    VLHistoryCommitStream& operator=(const VLHistoryCommitStream&) = delete;

    // Asks for the next `count` commits; one request at a time (a request made while another
    // waits replaces it).
    void requestPage(qsizetype count);
    // Asks for every commit read and not yet handed out, once there are at least `minimum` of them
    // (or the stream has ended), and from now on reads on without bound: git never waits for the
    // pages to be taken, and pages grow while their taker is busy.
    void requestReadCommits(qsizetype minimum);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
