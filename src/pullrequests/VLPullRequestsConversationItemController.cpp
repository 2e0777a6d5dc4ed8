/*
 * Builds and maintains the rows of a pull request's conversation from its description, comments
 * and commits, narrowed by whichever search text is set. A reload derives the base..head range,
 * loads its commits in the background and hands them back on the main thread, where a fresh row
 * list is built and passed to the tree manager. The tree manager then calls back here to update
 * kept rows and to report its steps, which go on to the delegate. A background session decides
 * which results still count: restarting it makes results of earlier tasks be ignored. When asked
 * for, a second load with signature checks follows the first and rebuilds the same rows.
 */
#include "VLPullRequestsConversationItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLBackgroundTask.h"
#include "VLGitCommitCache.h"
#include "VLGitHistoryManager.h"
#include "VLGitLogOptions.h"
#include "VLGitRepository.h"
#include "VLHistoryDateGroupItem.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationItemControllerDelegate.h"
#include "VLPullRequestsItemController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

namespace {

using Item = VLPullRequestsConversationItem;

// The two passes run under different names because commitsDidFail tells them apart by the task's
// name.
constexpr char LoadCommitsTask[] = "kPullRequestsConversationLoadCommitsBackgroundTask";
constexpr char LoadSignaturesTask[] = "kPullRequestsConversationLoadCommitsGPGSignaturesBackgroundTask";

// A hash from the service reaches git only as what it claims to be.
bool isCommitHash(const QString& text)
{
    // Needs 7 to 64 hex digits and nothing else, so an empty string or a name such as "main" fails
    // and reload ends up with no range.
    static const QRegularExpression hash(QStringLiteral("^[0-9a-fA-F]{7,64}$"));
    return hash.match(text).hasMatch();
}

// "*words*" with each space a run of anything.
QString searchPattern(const QString& text)
{
    // "fix bug" becomes "*fix*bug*", which finds the words in that order anywhere in the text. A
    // "*" or "?" typed by the user is kept and acts as a wildcard too.
    QString pattern = text;
    pattern.replace(QLatin1Char(' '), QLatin1Char('*'));
    return QLatin1Char('*') + pattern + QLatin1Char('*');
}

struct Author {
    QString name;
    QString email;
};

// "Ann <mail>" gives the name "Ann" and the email "mail". Text of another form, such as "Ann",
// becomes the name as a whole with an empty email, which callers take to mean that emails are not
// compared.
Author parseAuthor(const QString& text)
{
    static const QRegularExpression withEmail(QStringLiteral("^(.+)\\s+<(.+)>$"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (const auto match = withEmail.match(text); match.hasMatch())
        return {match.captured(1), match.captured(2)};
    return {text, QString()};
}

// The cast is unchecked, so the list may hold conversation items only. The sort is stable: rows
// with equal dates stay in the order they were appended.
void sortByDate(QList<KDTreeNode::Pointer>& items)
{
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return static_cast<const Item&>(*a).itemDate() < static_cast<const Item&>(*b).itemDate();
    });
}

} // namespace

// An empty function means that nothing filters that kind of row by content; makeItemsWithCommits
// still decides whether the kind is shown. The comment and pullRequest filters are set together,
// and the description's check relies on that when it tests one and calls the other.
struct VLPullRequestsConversationItemController::Filters {
    std::function<bool(const VLServicePullRequestComment&)> comment;
    std::function<bool(const VLGitCommit&)> commit;
    // Accepts the description, by its text or its author.
    std::function<bool(const VLServicePullRequest&)> pullRequest;
};

VLPullRequestsConversationItemController::VLPullRequestsConversationItemController(
    VLPullRequestsConversationItemControllerDelegate* delegate)
    : m_delegate(delegate)
{
    // The delegate pointer is not owned and may be null, so each use tests it first. The tree
    // manager reports to this object, which passes the steps on.
    m_treeManager.setDelegate(this);
}

VLPullRequestsConversationItemController::~VLPullRequestsConversationItemController()
{
    // The tree manager is a member and is destroyed only after this body has run, so it is
    // detached first and cannot call into a half-destroyed controller.
    m_treeManager.setDelegate(nullptr);
}

bool VLPullRequestsConversationItemController::likeMatches(const QString& pattern, const QString& text)
{
    QString expression;
    // Both pattern and text are folded before they are compared. Characters other than the two
    // wildcards are escaped, so "a.b*" becomes "a\.b.*" and its dot matches just a dot.
    for (const QChar character : VLPullRequestsItemController::foldedString(pattern)) {
        if (character == QLatin1Char('*'))
            expression += QStringLiteral(".*");
        else if (character == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(character));
    }
    // Anchoring makes the pattern cover the whole text, which is why searches wrap their words in
    // "*". The option lets "." match line breaks as well; without it, words in a comment of
    // several lines would be missed.
    const QRegularExpression regularExpression(QRegularExpression::anchoredPattern(expression),
                                               QRegularExpression::DotMatchesEverythingOption);
    return regularExpression.match(VLPullRequestsItemController::foldedString(text)).hasMatch();
}

VLPullRequestsConversationItem* VLPullRequestsConversationItemController::itemForIdentifier(const QString& identifier) const
{
    VL_ASSERT(!identifier.isEmpty(), "Invalid parameter not satisfying: identifier");
    // The cast holds because applyItems puts nothing but conversation items into the tree. The
    // caller does not own the result.
    return static_cast<Item*>(m_treeManager.nodeForIdentifier(identifier));
}

void VLPullRequestsConversationItemController::reset()
{
    // The session restarts before the rows go, so a load still under way cannot fill the emptied
    // timeline again.
    m_backgroundSession.restartSession();
    m_loading = false;
    applyItems({});
}

void VLPullRequestsConversationItemController::cancelLoading()
{
    m_backgroundSession.restartSession();
    m_loading = false;
}

void VLPullRequestsConversationItemController::reload(bool verifiesGPGSignatures)
{
    VL_ASSERT_MAIN_THREAD();
    // Returns before the session is touched: a load under way goes on, and the delegate hears
    // nothing from this call.
    if (!m_pullRequest || !m_repository)
        return;
    // The restart must come before addTask, since it drops what the session holds, and the new
    // task has to remain valid.
    m_backgroundSession.restartSession();
    m_loading = true;
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadCommitsTask));
    m_backgroundSession.addTask(task);
    const auto base = m_pullRequest->baseBranch();
    const auto head = m_pullRequest->branch();
    const QString baseHash = base ? base->commitHashInRepository(*m_repository) : QString();
    const QString headHash = head ? head->commitHash() : QString();
    // In git's notation, base..head selects the commits reachable from head but not from base. If
    // either hash is missing or malformed the range stays empty and no commits are loaded.
    m_revisionRangeString = isCommitHash(baseHash) && isCommitHash(headHash)
                                ? baseHash + QStringLiteral("..") + headHash
                                : QString();
    // Kept in a member because it is read later, when the first pass has finished.
    m_shouldVerifyGPGSignatures = verifiesGPGSignatures;
    // A search for a comment's author shows no commits, so git is not asked. In that case, as with
    // an empty range, the rows are built at once and the delegate is called before reload returns.
    if (!m_revisionRangeString.isEmpty() && m_commentAuthorSearchText.isEmpty())
        loadCommits(false, task);
    else
        commitsDidLoad({}, task, false);
}

void VLPullRequestsConversationItemController::loadCommits(bool verifiesGPGSignatures,
                                                           const std::shared_ptr<VLBackgroundTask>& task)
{
    VLGitLogOptions options;
    options.verifiesGPGSignatures = verifiesGPGSignatures;
    // Results come back on the main queue; one for a controller gone by then is dropped there.
    const std::weak_ptr<bool> alive = m_alive;
    auto* self = this;
    VLGitHistoryManager::managerWithRepository(m_repository)
        ->loadCommitsForRevisions(
            {m_revisionRangeString}, {}, options,
            [self, alive, task, verifiesGPGSignatures](const QList<VLGitCommit>& commits, const ErrorPtr& error) {
                // The raw self pointer is used only after the check of alive, and that check runs
                // on the main thread, where the controller lives. Testing it before the hop would
                // leave time for the controller to go away in between.
                MainQueue::async([self, alive, task, verifiesGPGSignatures, commits, error] {
                    if (alive.expired())
                        return;
                    if (error)
                        self->commitsDidFail(task);
                    else
                        self->commitsDidLoad(commits, task, verifiesGPGSignatures);
                });
            });
}

void VLPullRequestsConversationItemController::commitsDidLoad(const QList<VLGitCommit>& loaded,
                                                               const std::shared_ptr<VLBackgroundTask>& task,
                                                               bool isSignaturePass)
{
    VL_ASSERT_MAIN_THREAD();
    // Reload, reset and cancelLoading restart the session, so a result that was requested before
    // one of them stops here and changes neither the rows nor the loading flag.
    if (!m_backgroundSession.validateTask(task))
        return;
    QList<VLGitCommit> commits = loaded;
    // The signature pass stores its commits in the shared cache, while the first pass exchanges
    // its own for what the cache returns. Details already known can thus show before signatures
    // are checked again.
    if (isSignaturePass)
        VLGitCommitCache::sharedCache().updateWithCommits(loaded);
    else
        commits = VLGitCommitCache::sharedCache().cachedCommitsForCommits(loaded);
    // Rows are replaced while isLoading is still true; it is false by the time the delegate hears
    // that the reload is done.
    applyItems(makeItemsWithCommits(commits));
    m_loading = false;
    m_backgroundSession.removeTask(task);
    if (m_delegate)
        m_delegate->pullRequestsConversationItemControllerDidReloadItems(*this);
    // The signature pass starts once the first rows are in place and uses the same range. It does
    // not set the loading flag again, and its end brings a second did-reload call. Testing
    // isSignaturePass keeps it from starting itself over.
    if (!isSignaturePass && m_shouldVerifyGPGSignatures && !m_revisionRangeString.isEmpty()) {
        const auto signatures = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadSignaturesTask));
        m_backgroundSession.addTask(signatures);
        loadCommits(true, signatures);
    }
}

void VLPullRequestsConversationItemController::commitsDidFail(const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    // Same gate as in commitsDidLoad: a failure from a superseded load must not disturb the newer
    // one.
    if (!m_backgroundSession.validateTask(task))
        return;
    m_backgroundSession.removeTask(task);
    m_loading = false;
    // A failed signature pass keeps the timeline of the first pass; only a failed first load
    // shows none.
    if (task->name() != QLatin1String(LoadSignaturesTask))
        applyItems(makeItemsWithCommits({}));
    // The delegate is told of the end after a failure as well, so a view waiting for the reload is
    // not left waiting.
    if (m_delegate)
        m_delegate->pullRequestsConversationItemControllerDidReloadItems(*this);
}

QList<KDTreeNode::Pointer> VLPullRequestsConversationItemController::makeItemsWithCommits(QList<VLGitCommit> commits) const
{
    QList<KDTreeNode::Pointer> items;
    // Applying this empty list clears the timeline.
    if (!m_pullRequest || VLPullRequestKeys::isDestroyed(*m_pullRequest))
        return items;
    Filters filters;
    // If more than one search text is set, the first in this chain wins when the filters are
    // chosen: words, then comment author, then commit author.
    if (!m_searchText.isEmpty()) {
        const QString pattern = searchPattern(m_searchText);
        filters.comment = [pattern](const VLServicePullRequestComment& comment) {
            return likeMatches(pattern, comment.body());
        };
        filters.commit = [pattern](const VLGitCommit& commit) { return likeMatches(pattern, commit.subject()); };
        filters.pullRequest = [pattern](const VLServicePullRequest& pullRequest) {
            return likeMatches(pattern, pullRequest.body());
        };
    } else if (!m_commentAuthorSearchText.isEmpty()) {
        const Author author = parseAuthor(m_commentAuthorSearchText);
        const QString name = searchPattern(author.name);
        const QString email = author.email.isEmpty() ? QString() : searchPattern(author.email);
        // A record without a user never matches. Otherwise the name may match the user name or the
        // full name, and a given email is one more way to match, not a further condition.
        auto accepts = [name, email](const std::shared_ptr<VLServiceAccount>& user) {
            return user && (likeMatches(name, user->username()) || likeMatches(name, user->fullName()) ||
                            (!email.isEmpty() && likeMatches(email, user->email())));
        };
        filters.comment = [accepts](const VLServicePullRequestComment& comment) { return accepts(comment.user()); };
        filters.pullRequest = [accepts](const VLServicePullRequest& pullRequest) { return accepts(pullRequest.user()); };
    } else if (!m_commitAuthorSearchText.isEmpty()) {
        const Author author = parseAuthor(m_commitAuthorSearchText);
        const QString name = searchPattern(author.name);
        const QString email = author.email.isEmpty() ? QString() : searchPattern(author.email);
        filters.commit = [name, email](const VLGitCommit& commit) {
            return likeMatches(name, commit.author().name().value_or(QString())) ||
                   (!email.isEmpty() && likeMatches(email, commit.author().email().value_or(QString())));
        };
    }

    items.append(Item::headerItemWithPullRequest(m_pullRequest));
    // The description must pass its own filter when comments are filtered. Without such a filter
    // it is shown, except in a search for a commit author.
    if (filters.comment ? filters.pullRequest(*m_pullRequest) : m_commitAuthorSearchText.isEmpty())
        items.append(Item::bodyItemWithPullRequest(m_pullRequest));

    QList<KDTreeNode::Pointer> timeline;
    if (filters.comment) {
        // Matches of a comment search are listed flat, with no replies attached, so a match does
        // not depend on its parent matching too.
        for (const auto& comment : m_pullRequest->allComments())
            if (filters.comment(*comment))
                timeline.append(Item::commentItemWithPullRequestComment(comment));
    } else if (m_commitAuthorSearchText.isEmpty()) {
        // The lambda calls itself through the std::function it captures by reference, so it must
        // not be used outside this block. Each level of replies is sorted before it is added to
        // its parent.
        std::function<void(Item&)> addReplies = [&addReplies](Item& item) {
            QList<KDTreeNode::Pointer> replies;
            for (const auto& reply : item.servicePullRequestComment()->allChildComments()) {
                auto replyItem = Item::commentItemWithPullRequestComment(reply);
                addReplies(*replyItem);
                replies.append(replyItem);
            }
            sortByDate(replies);
            item.addChildNodes(replies);
        };
        for (const auto& comment : m_pullRequest->allMainComments()) {
            auto item = Item::commentItemWithPullRequestComment(comment);
            addReplies(*item);
            timeline.append(item);
        }
    }

    if (filters.commit)
        commits.removeIf([&filters](const VLGitCommit& commit) { return !filters.commit(commit); });
    else if (!m_commentAuthorSearchText.isEmpty())
        commits.clear();
    // Git lists children before their parents; reversed first, commits of one second (a rebase makes
    // them so) stay in the order they were made.
    std::reverse(commits.begin(), commits.end());
    // The list may not follow committer times, so it is sorted oldest first. With C at 10:02 and B
    // and A both at 10:00, git's order C, B, A is reversed to A, B, C, and the stable sort leaves
    // A before B.
    std::stable_sort(commits.begin(), commits.end(), [](const VLGitCommit& a, const VLGitCommit& b) {
        return a.gitCommit().committerTime() < b.gitCommit().committerTime();
    });
    std::shared_ptr<Item> group;
    std::optional<VLHistoryDateGroupItem::GroupSpan> groupDay;
    // Does nothing before the first group exists. The count is taken before the spacer is added: a
    // day of three commits reports 3 although it then has four children.
    auto closeGroup = [&group](const QDateTime& spacerDate) {
        if (!group)
            return;
        group->setNumberOfCommits(group->numberOfChildNodes());
        group->addChildNode(Item::spacerItemWithDate(spacerDate.addSecs(-1), 8.0));
    };
    for (const VLGitCommit& commit : std::as_const(commits)) {
        // A commit of the group's day takes no conversion to a local date, which costs microseconds.
        const qint64 time = commit.gitCommit().committerTime();
        if (!groupDay || !groupDay->contains(time)) {
            const auto day = VLHistoryDateGroupItem::groupSpan(time, VLHistoryDateGroupItem::DayGrouping);
            // A time outside the current span may still carry the same day key, and then the group
            // continues. A null group is tested first because groupDay has no value until the
            // first commit has been handled.
            if (!group || day.key != groupDay->key) {
                closeGroup(commit.committerDate());
                // The whole day sorts by its first commit, less two seconds. With commits at 10:00
                // and 15:00 the group is dated 09:59:58, so a comment dated 12:00 comes after both
                // commits, not between them.
                group = Item::commitGroupItemWithDate(commit.committerDate().addSecs(-2));
                timeline.append(group);
            }
            groupDay = day;
        }
        group->addChildNode(Item::commitItemWithCommit(commit));
    }
    // The loop closes a group only when the next day begins, so the last one is closed here. The
    // test is needed because last() must not be called on an empty list.
    if (!commits.isEmpty())
        closeGroup(commits.last().committerDate());
    // Only comments and day groups are sorted. The header has a date in the distant future and
    // would move to the end if it were sorted with them.
    sortByDate(timeline);
    items.append(timeline);

    const auto user = m_pullRequest->user();
    const auto service = user ? user->service() : nullptr;
    // A pull request without a user or service counts as not Azure and gets the add-comment row.
    const bool isAzure = service && (service->type() == VLServiceType::AzureDevOps ||
                                     service->type() == VLServiceType::AzureDevOpsServer);
    if (!isAzure)
        items.append(Item::addCommentItemWithPullRequest(m_pullRequest));
    return items;
}

void VLPullRequestsConversationItemController::applyItems(const QList<KDTreeNode::Pointer>& items)
{
    if (m_delegate)
        m_delegate->pullRequestsConversationItemControllerWillChangeItems(*this);
    // A null parent stands for the top level. The tree manager's callbacks for this change reach
    // the delegate between its will-change and did-change calls.
    m_treeManager.updateParentNode(nullptr, items);
    if (m_delegate)
        m_delegate->pullRequestsConversationItemControllerDidChangeItems(*this);
}

bool VLPullRequestsConversationItemController::treeManagerUpdateItem(KDTreeManager&, KDTreeNode& item,
                                                                     const KDTreeNode& withItem)
{
    // Copies the new values into the row that stays, so pointers to it remain valid. The answer
    // tells the tree manager whether the row changed.
    return static_cast<Item&>(item).updateWithItem(static_cast<const Item&>(withItem));
}

void VLPullRequestsConversationItemController::treeManagerWillDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                                      const QList<int>& indexes,
                                                                                      KDTreeNode* parent)
{
    // This and the following overrides pass the step on with its arguments unchanged. Without a
    // delegate the step goes unreported, but the tree is still updated.
    if (m_delegate)
        m_delegate->treeManagerWillDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsConversationItemController::treeManagerDidDeleteItemsAtIndexPaths(KDTreeManager& manager,
                                                                                     const QList<int>& indexes,
                                                                                     KDTreeNode* parent)
{
    if (m_delegate)
        m_delegate->treeManagerDidDeleteItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsConversationItemController::treeManagerWillInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                                      const QList<int>& indexes,
                                                                                      KDTreeNode* parent)
{
    if (m_delegate)
        m_delegate->treeManagerWillInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsConversationItemController::treeManagerDidInsertItemsAtIndexPaths(KDTreeManager& manager,
                                                                                     const QList<int>& indexes,
                                                                                     KDTreeNode* parent)
{
    if (m_delegate)
        m_delegate->treeManagerDidInsertItemsAtIndexPaths(manager, indexes, parent);
}

void VLPullRequestsConversationItemController::treeManagerWillMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                              KDTreeNode* fromParent, int toIndex,
                                                                              KDTreeNode* toParent)
{
    if (m_delegate)
        m_delegate->treeManagerWillMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsConversationItemController::treeManagerDidMoveItemAtIndex(KDTreeManager& manager, int fromIndex,
                                                                             KDTreeNode* fromParent, int toIndex,
                                                                             KDTreeNode* toParent)
{
    if (m_delegate)
        m_delegate->treeManagerDidMoveItemAtIndex(manager, fromIndex, fromParent, toIndex, toParent);
}

void VLPullRequestsConversationItemController::treeManagerWillReorderItems(KDTreeManager& manager,
                                                                           KDTreeNode* parent)
{
    if (m_delegate)
        m_delegate->treeManagerWillReorderItems(manager, parent);
}

void VLPullRequestsConversationItemController::treeManagerDidReorderItems(KDTreeManager& manager,
                                                                          KDTreeNode* parent)
{
    if (m_delegate)
        m_delegate->treeManagerDidReorderItems(manager, parent);
}

void VLPullRequestsConversationItemController::treeManagerDidUpdateItems(KDTreeManager& manager,
                                                                         const QList<KDTreeNode*>& items)
{
    // The nodes come as base pointers; a receiver may cast them to conversation items, as the tree
    // holds no other kind.
    if (m_delegate)
        m_delegate->treeManagerDidUpdateItems(manager, items);
}
