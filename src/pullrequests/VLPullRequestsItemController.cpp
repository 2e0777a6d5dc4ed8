/*
 * Turns a repository's open pull requests into rows in two stages: fetch fills the records, and
 * makeItems filters them into a fresh list. applyItems then either replaces the shown rows
 * outright or lets the list manager work out the steps from the old rows to the new ones. Each
 * step comes back through the listManagerDid methods, which store the intermediate list before
 * telling the delegate. Setting a repository or a search pattern changes no row until reload or
 * reloadFiltering is called.
 */
#include "VLPullRequestsItemController.h"

#include "Assert.h"
#include "KDListManager.h"
#include "ManagedObjectContext.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsEmptyItem.h"
#include "VLPullRequestsItemControllerDelegate.h"
#include "VLPullRequestsPullRequestItem.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

#include <algorithm>

// One fetched pull request with what the search compares, folded when it was fetched.
struct VLPullRequestsItemController::Record {
    std::shared_ptr<VLServicePullRequest> pullRequest;
    QString title;
    QString body;
    QString author;
    QString branch;
};

namespace {

// The leading integer of the text, 0 without one; a "#" before it is taken as the rows write it
// ("#12 by ada"), rather than searching for number 0.
qint64 leadingInteger(const QString& text)
{
    const qsizetype start = text.startsWith(QLatin1Char('#')) ? 1 : 0;
    qsizetype end = start;
    // Only ASCII digits count, since isDigit also accepts those of other scripts. Stopping at 18
    // digits keeps the value within qint64. For "#12 by ada" start is 1 and end stops at 3, giving
    // 12.
    while (end < text.size() && end - start < 18 && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    return end == start ? 0 : text.mid(start, end - start).toLongLong();
}

} // namespace

VLPullRequestsItemController::VLPullRequestsItemController(VLPullRequestsItemControllerDelegate* delegate)
    : m_delegate(delegate)
{
}

// Defined here, where Record and KDListManager are complete types, as destroying the members
// requires.
VLPullRequestsItemController::~VLPullRequestsItemController() = default;

QString VLPullRequestsItemController::foldedString(const QString& text)
{
    // Decomposition splits an accented letter into its base and a combining mark, so the marks can
    // be dropped on their own: "É" becomes "E" plus an accent, then "E", then "e". Removing marks
    // without decomposing first would miss precomposed letters.
    QString decomposed = text.normalized(QString::NormalizationForm_KD);
    decomposed.removeIf([](QChar character) { return character.category() == QChar::Mark_NonSpacing; });
    return decomposed.toCaseFolded();
}

void VLPullRequestsItemController::setServiceRepository(const std::shared_ptr<VLServiceRepository>& serviceRepository)
{
    // Records of another repository must not be filtered into rows for this one. Setting the same
    // repository again keeps them, and the shown rows stay until the next reload.
    if (m_serviceRepository != serviceRepository)
        m_records.clear();
    m_serviceRepository = serviceRepository;
}

void VLPullRequestsItemController::fetch()
{
    // Cleared before the early returns, so a fetch that cannot run leaves no stale records.
    m_records.clear();
    if (!m_serviceRepository || VLPullRequestKeys::isDestroyed(*m_serviceRepository))
        return;
    const auto account = m_serviceRepository->account();
    // The account's service is preferred; the repository's own is used only when there is no
    // account.
    const auto service = account ? account->service() : m_serviceRepository->service();
    if (!service || !service->supportsPullRequests())
        return;
    const auto context = m_serviceRepository->managedObjectContext();
    const auto open = VLServicePullRequest::fetchAllServicePullRequestsWithState(
        VLServicePullRequestState::Open, m_serviceRepository, *context, nullptr);
    // A failed fetch ends like an empty one, without records, and makeItems then gives the
    // placeholder.
    if (!open)
        return;
    m_records.reserve(open->size());
    for (const auto& pullRequest : *open) {
        const auto user = pullRequest->user();
        const auto head = pullRequest->branch();
        // A missing user or head branch is stored as an empty string, which no non-empty pattern
        // matches.
        m_records.append({pullRequest, foldedString(pullRequest->title()), foldedString(pullRequest->body()),
                          foldedString(user ? user->username() : QString()),
                          foldedString(head ? head->refName() : QString())});
    }
    // Newest first; pull requests with equal creation dates keep the order in which they were
    // fetched.
    std::stable_sort(m_records.begin(), m_records.end(), [](const Record& a, const Record& b) {
        return a.pullRequest->createdAt() > b.pullRequest->createdAt();
    });
}

QList<std::shared_ptr<VLPullRequestsItem>> VLPullRequestsItemController::makeItems() const
{
    QList<std::shared_ptr<VLPullRequestsItem>> items;
    // The only case that returns no rows at all; with a repository there is at least the
    // placeholder.
    if (!m_serviceRepository)
        return items;
    const QString text = foldedString(m_textSearchPattern);
    const QString author = foldedString(m_authorSearchPattern);
    const QString branch = foldedString(m_branchSearchPattern);
    const qint64 number = leadingInteger(m_numberSearchPattern.trimmed());
    for (const Record& record : m_records) {
        // A pull request can be destroyed between the fetch and a later filtering, so this is
        // tested before anything else is read from it.
        if (VLPullRequestKeys::isDestroyed(*record.pullRequest))
            continue;
        bool passes = true;
        // The chain lets one pattern decide: with text "fix" and author "ada" both set, only "fix"
        // is compared. The number branch tests the raw pattern, so "abc" looks for number 0
        // instead of showing everything.
        if (!text.isEmpty())
            passes = record.title.contains(text) || record.body.contains(text);
        else if (!author.isEmpty())
            passes = record.author.contains(author);
        else if (!branch.isEmpty())
            passes = record.branch.contains(branch);
        else if (!m_numberSearchPattern.isEmpty())
            passes = record.pullRequest->number() == number;
        if (passes)
            items.append(VLPullRequestsPullRequestItem::pullRequestItemWithServicePullRequest(record.pullRequest));
    }
    if (items.isEmpty())
        items.append(std::make_shared<VLPullRequestsEmptyItem>());
    return items;
}

void VLPullRequestsItemController::reload()
{
    fetch();
    reloadFiltering();
}

void VLPullRequestsItemController::reloadFiltering()
{
    applyItems(makeItems());
}

void VLPullRequestsItemController::applyItems(QList<std::shared_ptr<VLPullRequestsItem>> newItems)
{
    VL_ASSERT_MAIN_THREAD();
    // Going from nothing or the placeholder to real rows is announced as one full reload, not as
    // steps. The opposite change, from rows to the placeholder, goes through the diff.
    const bool showsNothing =
        m_items.isEmpty() || (m_items.size() == 1 && std::dynamic_pointer_cast<VLPullRequestsEmptyItem>(m_items.first()));
    if (showsNothing || newItems.isEmpty()) {
        m_items = std::move(newItems);
        if (m_delegate)
            m_delegate->pullRequestsItemControllerDidReloadItems(*this);
        return;
    }
    if (m_delegate)
        m_delegate->pullRequestsItemControllerWillChangeItems(*this);
    if (!m_listManager)
        m_listManager = std::make_unique<KDListManager>(static_cast<KDListManagerDelegate*>(this));
    KDListManager::List oldList(m_items.cbegin(), m_items.cend());
    KDListManager::List newList(newItems.cbegin(), newItems.cend());
    QSet<QString> kept;
    // A row present in both lists stays the same object and takes over the newly fetched pull
    // request, so its contents may differ although it did not move. Its identifier is noted for
    // the update message below.
    const KDListManager::List result =
        m_listManager->updateList(oldList, newList, [&kept](const auto& keptItem, const auto& newItem) {
            static_cast<VLPullRequestsItem&>(*keptItem).updateWithItem(static_cast<const VLPullRequestsItem&>(*newItem));
            kept.insert(keptItem->identifier());
        });
    // The final list is taken before indexes are computed, so they refer to the new positions. If
    // rows A, B, C become A, C, D, the kept rows A and C are reported as 0 and 1.
    takeList(result);
    QList<qsizetype> updated;
    for (qsizetype index = 0; index < m_items.size(); ++index)
        if (kept.contains(m_items.at(index)->identifier()))
            updated.append(index);
    if (m_delegate) {
        m_delegate->pullRequestsItemControllerDidUpdateItemsAtIndexes(*this, updated);
        m_delegate->pullRequestsItemControllerDidChangeItems(*this);
    }
}

void VLPullRequestsItemController::takeList(const List& list)
{
    m_items.clear();
    m_items.reserve(list.size());
    // The downcast holds because both lists given to the list manager are built from
    // VLPullRequestsItem rows.
    for (const auto& item : list)
        m_items.append(std::static_pointer_cast<VLPullRequestsItem>(item));
}

void VLPullRequestsItemController::listManagerDidDeleteItemsAtIndexes(const QList<qsizetype>& indexes,
                                                                      const List& list)
{
    // Stored first, so a delegate that reads items() during the call sees the rows as they are
    // after this step. The insert and move handlers keep the same order.
    takeList(list);
    if (m_delegate)
        m_delegate->pullRequestsItemControllerDidDeleteItemsAtIndexes(*this, indexes);
}

void VLPullRequestsItemController::listManagerDidInsertItemsAtIndexes(const QList<qsizetype>& indexes,
                                                                      const List& list)
{
    takeList(list);
    if (m_delegate)
        m_delegate->pullRequestsItemControllerDidInsertItemsAtIndexes(*this, indexes);
}

void VLPullRequestsItemController::listManagerDidMoveItemAtIndex(qsizetype fromIndex, qsizetype toIndex,
                                                                 const List& list)
{
    takeList(list);
    if (m_delegate)
        m_delegate->pullRequestsItemControllerDidMoveItemAtIndex(*this, fromIndex, toIndex);
}

QList<std::shared_ptr<VLServicePullRequest>>
VLPullRequestsItemController::pullRequestsAtIndexes(const QList<qsizetype>& indexes) const
{
    QList<std::shared_ptr<VLServicePullRequest>> pullRequests;
    // A single row that is not a pull request, such as the placeholder, makes the whole answer
    // empty.
    for (const auto& item : m_items)
        if (!std::dynamic_pointer_cast<VLPullRequestsPullRequestItem>(item))
            return {};
    // The result follows the order of the given indexes and skips those out of range: with three
    // rows, 2, 5, 0 gives the pull requests of rows 2 and 0.
    for (const qsizetype index : indexes)
        if (index >= 0 && index < m_items.size())
            pullRequests.append(m_items.at(index)->representedObject());
    return pullRequests;
}
