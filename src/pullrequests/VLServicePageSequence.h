#pragma once

#include "HostingAPIClient.h"
#include "KDOperation.h"

#include <QtGlobal>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

// The answers of a paged fetch that asks for its next page before the last answer is read: each
// request takes the next index as it is made, and the answers are handed on in that order, whatever
// order they are read in, none after the one that ended the fetch (its last page, a failure or a
// cancel). Any thread.
template <class Page> class VLServicePageSequence {
public:
    // For the request about to be made.
    qint64 takeIndex() { return m_askedCount++; }
    // The completion of the request about to be made: hands its answer to member of operation, while
    // the operation lives, at the request's place in the order of asking.
    template <class Operation, class Result>
    HostingAPIClient::Completion<Result>
    completion(std::weak_ptr<KDOperation> operation,
               void (Operation::*member)(qint64 index, const HostingAPIResponse<Result>* response))
    {
        const qint64 index = takeIndex();
        return [operation = std::move(operation), member, index](const HostingAPIResponse<Result>* response) {
            if (const auto self = std::static_pointer_cast<Operation>(operation.lock()))
                ((*self).*member)(index, response);
        };
    }
    // The paging handler of that request: asks for the next page through startNextPage as soon as the
    // answer tells of one, unless operation is gone or cancelled, the fetch ended or maximumCount
    // requests were made.
    HostingAPIClient::PagingHandler
    nextPageHandler(std::weak_ptr<KDOperation> operation, qint64 maximumCount,
                    std::function<void(const HostingAPIPaging& paging)> startNextPage)
    {
        // The sequence lives inside the operation: while the operation is held, so is this.
        return [this, operation = std::move(operation), maximumCount,
                startNextPage = std::move(startNextPage)](const HostingAPIPaging& paging) {
            const auto self = operation.lock();
            if (!self || !paging.hasNextPage || self->isCancelled())
                return;
            askNext(maximumCount, [&] { startNextPage(paging); });
        };
    }
    // Runs ask, which makes the next request, unless the fetch ended or maximumCount requests were
    // made. Held meanwhile, so that a fetch ending at the same time ends after the request is made
    // (and may cancel it).
    template <class Ask> void askNext(qint64 maximumCount, const Ask& ask)
    {
        std::lock_guard lock(m_mutex);
        if (!m_ended && m_askedCount < maximumCount)
            ask();
    }
    // Hands the answer of the request of that index (none for a cancelled one) to take, in the order
    // asked, together with the later ones that came before it; take answers whether the fetch goes
    // on.
    template <class Take> void receive(qint64 index, std::optional<Page> page, const Take& take)
    {
        std::lock_guard lock(m_mutex);
        if (m_ended)
            return;
        m_earlyPages.emplace(index, std::move(page));
        for (auto next = m_earlyPages.find(m_takenCount); next != m_earlyPages.end() && !m_ended;
             next = m_earlyPages.find(m_takenCount)) {
            const std::optional<Page> taken = std::move(next->second);
            m_earlyPages.erase(next);
            ++m_takenCount;
            m_ended = !take(taken);
        }
    }

private:
    std::atomic<qint64> m_askedCount{0};
    std::mutex m_mutex;
    std::map<qint64, std::optional<Page>> m_earlyPages;
    qint64 m_takenCount = 0;
    bool m_ended = false;
};
