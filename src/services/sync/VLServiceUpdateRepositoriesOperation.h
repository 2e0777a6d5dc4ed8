#pragma once

#include "VLServiceAccountOperation.h"
#include "VLServiceRepositoriesUpdater.h"
#include "VLUpdateChangeset.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class VLServiceAccount;
class VLServiceRepositoriesPageMerger;
class VLServiceRepositoryAdapter;

// Refreshes one scope of an account's repositories, its own (and those shared with it) or one
// organisation's: every page the service reports, then one merge of the whole list. A list is
// stored only when every page arrived and the run was not cancelled. The account's own list asked
// alone (no merge waits for another update) is merged page by page as the pages come, in a
// context of its own that is saved at the end (VLServiceRepositoriesPageMerger). One member per
// service family makes the requests.
class VLServiceUpdateRepositoriesOperation : public VLServiceAccountOperation {
public:
    using Adapters = QList<std::shared_ptr<const VLServiceRepositoryAdapter>>;

    // The member for the account's service type; none for a type without repository lists.
    static std::shared_ptr<VLServiceUpdateRepositoriesOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context,
                                      const VLServiceAccount& serviceAccount,
                                      const VLServiceAccount* organizationAccount = nullptr);

    VLServiceUpdateRepositoriesOperation(std::shared_ptr<ManagedObjectContext> context,
                                         const ObjectID& serviceAccountID,
                                         const ObjectID& organizationAccountID);
    ~VLServiceUpdateRepositoriesOperation() override;

    QString title() const override;
    const ObjectID& organizationAccountID() const { return m_organizationAccountID; }
    // What the merge changed; none before it, or when account or organisation had gone.
    std::optional<VLUpdateChangeset> changeset() const;
    // The list is fetched at once but merged only once that operation has ended: the update of
    // the account's organisations, which the owners of the list resolve against. Set before the
    // operation is enqueued, and only to an operation enqueued before it on the same queue.
    void setMergeDependency(std::shared_ptr<KDOperation> operation);
    // Main thread, before the operation is enqueued, with the main context's records: reads what it
    // asks for and takes the credentials its shared read already holds, so that askAhead may ask
    // for the list before a worker runs it. False when it cannot (no valid account, no credentials
    // read yet, a scope without a list).
    bool prepareToAskAhead(const VLServiceAccount& account, const VLServiceAccount* organization);
    // Asks for the list now, from any thread, unless the operation asked already or was cancelled;
    // when it did, listDidEnd runs once when the list ended (arrived, failed, or the operation
    // finished). The run then only waits for the answers and merges them.
    bool askAhead(std::function<void()> listDidEnd);
    // Lets go of the ended page merge's context and the records it holds, after the end was told
    // (a millisecond and more for 1,000 records); the operation's end does otherwise.
    void releasePageMerge();

protected:
    void operationWillExecute() override;
    void execute() override;
    void operationDidFinish() override;
    // What a member reads of the account and the organisation before it asks.
    virtual void readValues(const VLServiceAccount& account, const VLServiceAccount* organization) = 0;
    // Asks for the list's first page (and those the paging names later); the answers end the wait.
    virtual void startFetchRequest() = 0;
    // False for a scope the service holds no repositories in: nothing is asked or merged.
    virtual bool listsScope() const { return true; }
    // One answered page, in the service's order; true when the member starts the next one.
    bool didReceivePage(const ErrorPtr& error, int statusCode, const Adapters& page,
                        const HostingAPIPaging& paging);
    // The same for the page at that place of a numbered list (askNumberedPages): the page is read
    // for the merge as it comes, and taken in the list's order.
    void didReceiveNumberedPage(qint64 place, const ErrorPtr& error, int statusCode, const Adapters& page,
                                const HostingAPIPaging& paging);

private:
    bool validateUpdateRepositories();
    void listDidEnd();
    bool updateWithFetchedRepositories(ErrorPtr* error);
    // The whole list in the operation's context, one merge and one save.
    bool mergeWholeList(ErrorPtr* error);
    // Appends a page read for the merge; true when the paging goes on to the next page.
    bool takePage(const ErrorPtr& error, int statusCode,
                  VLServiceRepositoriesUpdater::PreparedRepositories page, const HostingAPIPaging& paging);

    ObjectID m_organizationAccountID;
    std::shared_ptr<KDOperation> m_mergeDependency;
    // Set before the operation is enqueued.
    bool m_readValuesAhead = false;
    std::atomic<bool> m_askedForList{false};
    mutable std::mutex m_mutex;
    // Read for the merge page by page as they come: the merge's context then waits for none of it.
    VLServiceRepositoriesUpdater::PreparedRepositories m_fetchedRepositories;
    std::optional<VLUpdateChangeset> m_changeset;
    std::function<void()> m_listDidEnd;
    // Made as the fetch starts, for a list merged as its pages come.
    std::unique_ptr<VLServiceRepositoriesPageMerger> m_pageMerger;
    // Merges no page once the list has ended; kept for releasePageMerge.
    std::unique_ptr<VLServiceRepositoriesPageMerger> m_endedPageMerger;
};
