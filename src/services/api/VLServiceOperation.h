#pragma once

#include "HostingAPIClient.h"
#include "VLOperation.h"
#include "VLServicePageSequence.h"

#include <chrono>
#include <condition_variable>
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
    // A list longer than this many pages is refused rather than followed for ever.
    static constexpr qint64 MaximumPageCount = 1000;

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
    // A paged list, taken in the order its pages were asked (see VLServicePageSequence): each
    // page's request is made with pageCompletion for the place it is given, and the member hands
    // the answer to pageDidArrive. A list numbered from 1 whose answers name the last page:
    void askNumberedPages(VLServicePageSequence::AskNumbered ask);
    // A list whose next page each answer names: ask makes the request of the page the paging names
    // (the first page for an empty paging) with nextPage as its paging handler, which asks the page
    // after it as soon as the answer tells of it.
    using AskLinkedPage = std::function<std::shared_ptr<HostingAPIRequest>(
        const HostingAPIPaging& paging, qint64 place, const HostingAPIClient::PagingHandler& nextPage)>;
    void askLinkedPages(AskLinkedPage ask);
    // The paging handler of a numbered page's request at that place: its headers ask the pages
    // ahead while its body is still being read.
    HostingAPIClient::PagingHandler numberedPageHead(qint64 place);
    // A completion as weakCompletion's, for the request of a list's page at that place.
    template <class Self, class Result>
    HostingAPIClient::Completion<Result>
    pageCompletion(void (Self::*member)(qint64 place, const HostingAPIResponse<Result>* response),
                   qint64 place)
    {
        const std::weak_ptr<KDOperation> weakSelf = weak_from_this();
        return [weakSelf, member, place](const HostingAPIResponse<Result>* response) {
            if (const auto self = std::static_pointer_cast<Self>(weakSelf.lock()))
                ((*self).*member)(place, response);
        };
    }
    // The answer of the page at that place: take, the member's handling of it, runs once every page
    // before it was taken, and answers true to follow the list on. The requests of the pages the
    // list then does not reach are cancelled.
    void pageDidArrive(qint64 place, const HostingAPIPaging& paging, std::function<bool()> take);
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
    VLServicePageSequence m_pageSequence;
    HostingAPIClient::PagingHandler linkedPageHandler(const AskLinkedPage& ask);
};
