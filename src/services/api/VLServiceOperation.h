#pragma once

#include "HostingAPIClient.h"
#include "VLOperation.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

class ManagedObjectContext;

// Base of every operation that talks to a hosting service: it works in a context of the model
// (as a rule the services' background context) and waits on its worker thread for the answer of
// the API request it started, which a client delivers on a thread of its own.
class VLServiceOperation : public VLOperation {
public:
    explicit VLServiceOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext);

    const std::shared_ptr<ManagedObjectContext>& managedObjectContext() const
    {
        return m_managedObjectContext;
    }
    QString title() const override;
    // The kind of work, for telling runs apart: the class name.
    virtual QString type() const;
    // The activity log tells a load of a repository's pull requests by this; only the pull-request
    // area's loads say yes.
    virtual bool isUpdatePullRequestsOperation() const { return false; }

    bool isLoaded() const;
    // Cancels the operation, then every request in flight (see cancelRequest): a page answered
    // meanwhile starts no further request.
    void cancel() override;

    // How long a wait lasts without any answer before it gives up: longer than a client's own
    // time-out, which always answers first.
    static constexpr std::chrono::milliseconds MaximumWaitWithoutAnswer{45000};

protected:
    // Blocks until an answer set loaded or the operation was cancelled; woken at once by either.
    // False when the wait gave up, with the request still unanswered.
    bool waitUntilLoaded();
    // Called by an API completion: ends the wait.
    void setLoaded();
    // Starts a request and keeps it for cancel, and writes "Fetching <address>" (secret query
    // values redacted); its answer, even a fast one, is handled only after this returned. A
    // cancelled operation starts none and answers none.
    std::shared_ptr<HostingAPIRequest>
    startRequest(const std::function<std::shared_ptr<HostingAPIRequest>()>& start);
    // A completion that calls the member only while the operation lives, after the start that
    // made its request.
    template <class Self, class Result>
    HostingAPIClient::Completion<Result>
    weakCompletion(void (Self::*member)(const HostingAPIResponse<Result>*))
    {
        const std::weak_ptr<KDOperation> weakSelf = weak_from_this();
        return [weakSelf, member](const HostingAPIResponse<Result>* response) {
            if (const auto self = std::static_pointer_cast<Self>(weakSelf.lock())) {
                const std::lock_guard lock(self->m_requestMutex);
                ((*self).*member)(response);
            }
        };
    }
    // A completion as weakCompletion's, for a member that is told which page it answers.
    template <class Self, class Result>
    HostingAPIClient::Completion<Result>
    weakPageCompletion(void (Self::*member)(const HostingAPIResponse<Result>*, qint64 page), qint64 page)
    {
        const std::weak_ptr<KDOperation> weakSelf = weak_from_this();
        return [weakSelf, member, page](const HostingAPIResponse<Result>* response) {
            if (const auto self = std::static_pointer_cast<Self>(weakSelf.lock())) {
                const std::lock_guard lock(self->m_requestMutex);
                ((*self).*member)(response, page);
            }
        };
    }
    // A list of pages numbered from 1, page 1 first. Once an answer names the list's last page,
    // the pages after the one awaited are asked before it has come, at most PagesInFlight at
    // once: the answers are waited for longer than they take to read, and a server may make
    // several at a time. ask starts a page's request through the client (startRequest is done
    // for it) with a completion that hands the answer to numberedPageDidArrive; a cancelled
    // page's completion does nothing.
    void askNumberedPages(std::function<std::shared_ptr<HostingAPIRequest>(qint64 page)> ask);
    // Takes the answered pages in the list's order, whatever order they came in: a page's take
    // (the member's handling of it) runs once every page before it was taken, and answers true
    // to follow the list to the next page the paging names. The requests of pages the list then
    // does not reach are cancelled.
    void numberedPageDidArrive(qint64 page, const HostingAPIPaging& paging, std::function<bool()> take);
    static constexpr qint64 PagesInFlight = 3;
    // The one line an answer leaves: its status and, for a list, how many entries it held. Never
    // its body, which may carry what the log must not.
    void appendAnswerProgress(int statusCode, qsizetype count = -1);
    // Stops the requests in flight.
    virtual void cancelRequest();
    // The wait gave up with the request unanswered; the request has been cancelled.
    virtual void requestDidTimeOut();

private:
    std::shared_ptr<ManagedObjectContext> m_managedObjectContext;
    mutable std::mutex m_loadMutex;
    std::condition_variable m_loadCondition;
    bool m_loaded = false;
    std::chrono::steady_clock::time_point m_lastAnswer;
    // Held while a request starts and while its answer is handled, so that a next page's start
    // from inside an answer is ordered after it.
    std::recursive_mutex m_requestMutex;
    // Every request started, for cancel: a list's pages may be in flight side by side.
    QList<std::shared_ptr<HostingAPIRequest>> m_requests;
    // The numbered list being asked, under the request mutex.
    struct NumberedPages {
        std::function<std::shared_ptr<HostingAPIRequest>(qint64 page)> ask;
        // The page taken next.
        qint64 awaitedPage = 1;
        qint64 highestAskedPage = 0;
        // As the answers name it; 0 while none did.
        qint64 lastPage = 0;
        bool ended = false;
        // Pages answered before a page ahead of them, each taken by a call that answers the next
        // page (0 at the end); and the requests of the pages not taken yet.
        std::map<qint64, std::function<qint64()>> answered;
        std::map<qint64, std::shared_ptr<HostingAPIRequest>> asked;
    };
    NumberedPages m_numberedPages;
    void askNumberedPage(qint64 page);
    // Cancels the pages asked after the awaited one; they will not be taken.
    void cancelPagesAhead();
};
