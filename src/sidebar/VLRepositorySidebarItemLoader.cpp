/*
 * Builds the sidebar's rows from a repository: workspace items, branches, tags, remotes with their
 * branches, and submodules. Branches and tags come from summaries handed in beforehand, or else
 * from the repository. Refs are paired with a display name and become either a flat list or a tree
 * of folders split at "/". Each row gets an identifier made of its kind, the grouping mode and its
 * name, and the lookup methods rebuild or take apart the same text. Changes to the identifier
 * format must therefore be made on both sides.
 */
#include "VLRepositorySidebarItemLoader.h"

#include "Assert.h"
#include "ObjectID.h"
#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLGitRefSummary.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitViewHelpers.h"
#include "VLLog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <algorithm>

namespace {

using Type = VLRepositorySidebarItemType;

// Takes the place of the ref name in a detached HEAD's identifier, so the identifier stays the
// same when HEAD moves to another commit. It has to stay the last component, as the code below
// looks for it at the end.
const char DetachedHeadComponent[] = "__DETACHED_HEAD__";

QString tr(const char* text)
{
    return QCoreApplication::translate("VLRepositorySidebarItemLoader", text);
}

KDTreeNode::Pointer makeItem(Type type, const QString& identifier, const QString& title,
                             std::shared_ptr<ManagedObject> object = nullptr)
{
    return std::make_shared<VLRepositorySidebarItem>(type, identifier, title, std::move(object));
}

KDTreeNode::Pointer makeRefItem(Type type, const QString& identifier, const QString& title,
                                const VLGitRefSummary& ref)
{
    return std::make_shared<VLRepositorySidebarItem>(type, identifier, title, ref);
}

// Exactly as long as it needs: a window keeps tens of thousands of identifiers, and a string
// appended to grows a third larger than its text.
QString joined(const QString& prefix, const QString& name)
{
    QString text;
    text.reserve(prefix.size() + name.size());
    text.append(prefix).append(name);
    return text;
}

void logUnreadRefs(const char* kind, const ErrorPtr& error)
{
    VLLog::write(VLLog::Category::Default, QStringLiteral("Error: Could not read the %1 of the sidebar: %2")
                                               .arg(QLatin1String(kind), error ? error->debugDescription() : QString()));
}

// A remote's name is one component of an identifier: git allows "a/b", which must not read like
// the folder "b" of remote "a".
QString escapedRemoteName(const QString& name)
{
    QString escaped = name;
    // The percent sign has to be escaped first. This way "a/b" gives "a%2Fb" and a remote really
    // named "a%2Fb" gives "a%252Fb"; in the reverse order both would end as "a%252Fb".
    escaped.replace(QLatin1Char('%'), QStringLiteral("%25"));
    escaped.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    return escaped;
}

// Hashes the record's URI into 32 hex digits, a part of fixed length without "/" that tells
// records of the same name apart.
QString recordDigest(const ManagedObject& record)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(record.objectID().uriRepresentation().toString(QUrl::FullyEncoded).toUtf8(),
                                 QCryptographicHash::Md5)
            .toHex());
}

// Embedded numbers compare by value ("2.0" before "10.0"), everything else case-insensitively; the
// same in every locale, as the system collator of the C locale knows no numbers.
int compareTitles(QStringView a, QStringView b)
{
    // Returns the digits without leading zeros, and the position after the complete run. "007"
    // gives "7" and a position three characters on; "000" keeps one zero, so a run is never empty.
    const auto digitRun = [](QStringView text, qsizetype start) {
        qsizetype end = start;
        while (end < text.size() && text[end].isDigit())
            ++end;
        QStringView run = text.sliced(start, end - start);
        while (run.size() > 1 && run.front() == QLatin1Char('0'))
            run = run.sliced(1);
        return std::pair{run, end};
    };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const auto [runA, endA] = digitRun(a, i);
            const auto [runB, endB] = digitRun(b, j);
            // With leading zeros gone, the longer run is the larger number: in "v2.10" and "v2.9"
            // the runs "10" and "9" differ in length, so "v2.9" comes first. Runs of equal length
            // compare digit by digit. Nothing is converted to an integer, so long runs cannot
            // overflow.
            if (runA.size() != runB.size())
                return runA.size() < runB.size() ? -1 : 1;
            if (const int order = runA.compare(runB); order != 0)
                return order;
            i = endA;
            j = endB;
            continue;
        }
        if (const int order = a.sliced(i, 1).compare(b.sliced(j, 1), Qt::CaseInsensitive); order != 0)
            return order;
        ++i;
        ++j;
    }
    // One text has ended here, and the one with characters left sorts later: "v1" against "v1.1"
    // gives 0 - 1 = -1. Titles such as "1.02" and "1.2" end together and count as equal.
    return (a.size() - i > 0) - (b.size() - j > 0);
}

} // namespace

VLRepositorySidebarItemLoader::VLRepositorySidebarItemLoader(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    // The methods that make rows use the repository without a null check.
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

VLRepositorySidebarItemLoader::~VLRepositorySidebarItemLoader() = default;

void VLRepositorySidebarItemLoader::setLoadedRefSummaries(VLGitRefSummaries summaries)
{
    // The summaries serve one load: branches and tags are each taken out on first use, and a later
    // call reads the repository again.
    m_loadedRefSummaries = std::make_unique<VLGitRefSummaries>(std::move(summaries));
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeWorkspaceItems() const
{
    // A bare repository has no working tree, so only History and Settings remain. The order of
    // appending is the order shown.
    const bool isBare = m_repository->isBare();
    QList<KDTreeNode::Pointer> items;
    if (!isBare)
        items.append(makeItem(Type::WorkingCopy, QStringLiteral("workingCopy"), tr("Working Copy")));
    items.append(makeItem(Type::History, QStringLiteral("history"), tr("History")));
    if (!isBare) {
        items.append(makeItem(Type::Stashes, QStringLiteral("stashes"), tr("Stashes")));
        items.append(makeItem(Type::PullRequests, QStringLiteral("pullRequests"), tr("Pull Requests")));
        if (m_showsReflog)
            items.append(makeItem(Type::Reflog, QStringLiteral("reflog"), tr("Reflog")));
    }
    items.append(makeItem(Type::Settings, QStringLiteral("settings"), tr("Settings")));
    return items;
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeBranchItems()
{
    std::optional<QList<VLGitRefSummary>> branches;
    // Moves the list out and leaves nothing behind, so stale summaries are not used twice. If the
    // summaries came without branches, the repository is read below.
    if (m_loadedRefSummaries)
        branches = std::exchange(m_loadedRefSummaries->branches, std::nullopt);
    ErrorPtr error;
    if (!branches)
        branches = m_repository->branchSummariesSortedByRelevance(&error);
    // Only a missing list is a failure and gets logged; an empty list is a valid result and simply
    // gives no rows.
    if (!branches) {
        logUnreadRefs("branches", error);
        return {};
    }
    QList<KDTreeNode::Pointer> items =
        m_groupsRefs ? groupedItemsWithRefs(*branches) : itemsWithRefs(*branches);
    // Runs after the rows exist, since it finds the detached row by its identifier and replaces
    // the title.
    nameDetachedHeadOfRebase(items);
    return items;
}

// A rebase detaches HEAD on the commit of each step until it ends: the row names the branch it
// rewrites, as the path bar does, where the step's commit did not say where the user is.
void VLRepositorySidebarItemLoader::nameDetachedHeadOfRebase(const QList<KDTreeNode::Pointer>& items)
{
    const QString rebasing = VLGitViewHelpers::rebasingTitleForRepository(*m_repository);
    // Remembered even when empty, so that namedRebaseIsCurrent() notices a rebase that starts as
    // well as one that ends or changes its title.
    m_namedRebase = rebasing;
    if (rebasing.isEmpty())
        return;
    // Looking at the top level is enough: a ref without a name is titled by its short hash, which
    // contains no "/" and so never goes into a folder.
    for (const KDTreeNode::Pointer& item : items)
        if (item->identifier().endsWith(QLatin1String(DetachedHeadComponent))) {
            item->setTitle(rebasing);
            return;
        }
}

bool VLRepositorySidebarItemLoader::namedRebaseIsCurrent() const
{
    // Also true when there was no rebase at the last load of branches and there is none now, as
    // both titles are empty.
    return m_namedRebase == VLGitViewHelpers::rebasingTitleForRepository(*m_repository);
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeTagItems()
{
    std::optional<QList<VLGitRefSummary>> tags;
    if (m_loadedRefSummaries)
        tags = std::exchange(m_loadedRefSummaries->tags, std::nullopt);
    ErrorPtr error;
    if (!tags)
        tags = m_repository->tagSummariesSortedByName(&error);
    if (!tags) {
        logUnreadRefs("tags", error);
        return {};
    }
    // The rows are sorted again here because the user's direction and the comparison of embedded
    // numbers apply to titles, in flat and grouped mode alike.
    return sortedTagItemsFromLoadedItems(m_groupsRefs ? groupedItemsWithRefs(*tags) : itemsWithRefs(*tags));
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeRemoteItems()
{
    QList<KDTreeNode::Pointer> items;
    for (const std::shared_ptr<VLGitRemote>& remote : m_repository->allRemotesSortedByRelevance()) {
        KDTreeNode::Pointer item =
            makeItem(Type::Remote, makeIdentifierForRemote(*remote), remote->name(), remote);
        const QList<std::shared_ptr<VLGitRemoteBranch>> branches =
            remote->allRemoteBranchesSortedByRelevance();
        // The summaries are completed before pointers to them are taken in the second loop. An
        // append that moved the list's storage would leave earlier pointers dangling. The list
        // also has to live until the child rows are made.
        QList<VLGitRefSummary> summaries;
        summaries.reserve(branches.size());
        QList<NamedRef> refs;
        refs.reserve(branches.size());
        for (const std::shared_ptr<VLGitRemoteBranch>& branch : branches)
            summaries.append(VLGitRefSummary::summaryOfRef(*branch));
        // Both lists share the index, so each summary is paired with the local name of its own
        // branch. That name becomes the title or, when grouped, is split into folders.
        for (qsizetype i = 0; i < branches.size(); ++i)
            refs.append({&summaries[i], branches[i]->localRefName()});
        const QString remoteName = remote->name();
        item->addChildNodes(m_groupsRefs ? groupedItemsWithNamedRefs(refs, remoteName)
                                         : itemsWithNamedRefs(refs, remoteName));
        items.append(item);
    }
    return items;
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeSubmoduleItems() const
{
    QList<KDTreeNode::Pointer> items;
    for (const std::shared_ptr<VLGitSubmodule>& submodule : m_repository->allSubmodulesSortedByName())
        items.append(
            makeItem(Type::Submodule, makeIdentifierForSubmodule(*submodule), submodule->name(), submodule));
    return items;
}

QList<VLRepositorySidebarItemLoader::NamedRef>
VLRepositorySidebarItemLoader::namedRefs(const QList<VLGitRefSummary>& refs) const
{
    // The entries point into the given list, which therefore has to outlive the result. A ref with
    // an empty name is shown by the short hash of its commit.
    QList<NamedRef> named;
    named.reserve(refs.size());
    for (const VLGitRefSummary& ref : refs)
        named.append({&ref, ref.refName.isEmpty() ? VLGitHelpers::makeShortObjectHash(ref.commitHash) : ref.refName});
    return named;
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::itemsWithRefs(const QList<VLGitRefSummary>& refs) const
{
    return itemsWithNamedRefs(namedRefs(refs), QString());
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::groupedItemsWithRefs(const QList<VLGitRefSummary>& refs)
{
    return groupedItemsWithNamedRefs(namedRefs(refs), QString());
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::itemsWithNamedRefs(const QList<NamedRef>& refs,
                                                                              const QString& remoteName) const
{
    QList<KDTreeNode::Pointer> items;
    items.reserve(refs.size());
    std::optional<VLGitRefType> prefixType;
    QString prefix;
    for (const NamedRef& named : refs) {
        const VLGitRefSummary& ref = *named.ref;
        // Stashes have no row type and are skipped without a log entry.
        const std::optional<Type> type = sidebarItemTypeForRefType(ref.type);
        if (!type)
            continue;
        // The prefix is rebuilt only when the kind changes; the optional starts empty, so the
        // first ref builds it. With grouping off, branch "main" becomes "Branch/main".
        if (prefixType != ref.type) {
            prefixType = ref.type;
            prefix = makeIdentifierPrefix(ref.type, remoteName, false) + QLatin1Char('/');
        }
        // Flat, a remote branch's identifier names the ref as git does, remote and all.
        const QString component = ref.isDetached() ? QString::fromLatin1(DetachedHeadComponent) : ref.refName;
        items.append(makeRefItem(*type, joined(prefix, component), named.name, ref));
    }
    return items;
}

// Turns names into a tree in one pass. With grouping on, branch "feature/ui/menu" makes the
// folders "Grouped/Branch/RefGroup/feature" and "Grouped/Branch/RefGroup/feature/ui", then the row
// "Grouped/Branch/feature/ui/menu" titled "menu". A following "feature/login" finds the first
// folder in the cache and adds only its own row.
QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::groupedItemsWithNamedRefs(const QList<NamedRef>& refs,
                                                                                     const QString& remoteName)
{
    // The keys are names within this call alone. A folder left from another remote or from the
    // tags would otherwise be taken as the parent of a ref with the same path.
    m_groupedTagsCache.clear();
    m_groupedTagsCache.reserve(refs.size());
    // A pass over thousands of refs of one kind: the identifiers' prefixes are made once per kind.
    struct Prefixes {
        std::optional<VLGitRefType> type;
        QString ofRow;
        QString ofFolder;
    } prefixes;
    // The reference leads to the one shared entry, which a call for another kind overwrites, so
    // callers use it at once.
    const auto prefixesFor = [&](VLGitRefType type) -> const Prefixes& {
        if (prefixes.type != type)
            prefixes = {type, makeIdentifierPrefix(type, remoteName, false) + QLatin1Char('/'),
                        makeIdentifierPrefix(type, remoteName, true) + QLatin1Char('/')};
        return prefixes;
    };
    QList<KDTreeNode::Pointer> result;
    const auto place = [&](VLRepositorySidebarItem* parent, const QString& key, KDTreeNode::Pointer item) {
        // The plain pointer is taken before the item is moved away. From then on the parent or the
        // result list holds the row, which keeps the cached pointer usable during the pass. The
        // cast needs items made by makeItem() or makeRefItem().
        auto* placed = static_cast<VLRepositorySidebarItem*>(item.get());
        if (parent)
            parent->addChildNode(std::move(item));
        else
            result.append(std::move(item));
        m_groupedTagsCache.insert(key, placed);
        return placed;
    };
    for (const NamedRef& named : refs) {
        const VLGitRefSummary& ref = *named.ref;
        const QString& name = named.name;
        VLRepositorySidebarItem* parent = nullptr;
        // Each folder the name's "/" make, then the row itself.
        qsizetype start = 0;
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash >= 0;
             start = slash + 1, slash = name.indexOf(QLatin1Char('/'), start)) {
            const QString key = name.left(slash);
            // The key is the whole path up to this slash, not just the last component, so "a/x"
            // and "b/x" get separate folders named "x". A missing key gives null.
            if (VLRepositorySidebarItem* cached = m_groupedTagsCache.value(key)) {
                parent = cached;
                continue;
            }
            parent = place(parent, key,
                           makeItem(Type::RefFolder, joined(prefixesFor(ref.type).ofFolder, key),
                                    name.mid(start, slash - start)));
        }
        // A name already placed gets no second row; the earlier one stays.
        if (m_groupedTagsCache.contains(name))
            continue;
        const std::optional<Type> type = sidebarItemTypeForRefType(ref.type);
        if (!type) {
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("Error: Could not determine type of ref with name '%1'").arg(ref.fullRefName));
            continue;
        }
        // The identifier carries the full name while the title is only the part after the last
        // slash. A detached HEAD gets the fixed component instead of its changing hash.
        const QString identifier = joined(prefixesFor(ref.type).ofRow,
                                          ref.isDetached() ? QString::fromLatin1(DetachedHeadComponent) : name);
        place(parent, name, makeRefItem(*type, identifier, name.mid(start), ref));
    }
    // Drops the plain pointers, since the cache outlives this call and the rows may not.
    m_groupedTagsCache.clear();
    return result;
}

std::optional<VLRepositorySidebarItemType> VLRepositorySidebarItemLoader::sidebarItemTypeForRefType(VLGitRefType type)
{
    switch (type) {
    case VLGitRefType::Branch:
        return Type::Branch;
    case VLGitRefType::Tag:
        return Type::Tag;
    case VLGitRefType::RemoteBranch:
        return Type::RemoteBranch;
    case VLGitRefType::Stash:
        break;
    }
    return std::nullopt;
}

// Rebuilds the identifier that a ref's row has in the current grouping mode, so a row can be found
// from its ref. A branch with an empty full name is the detached HEAD.
QString VLRepositorySidebarItemLoader::identifierForRef(const VLGitRef& ref) const
{
    if (ref.type() != VLGitRefType::RemoteBranch) {
        const bool isDetached = ref.type() == VLGitRefType::Branch && ref.fullRefName().isEmpty();
        return isDetached ? makeIdentifierPrefix(ref.type(), QString(), false) + QLatin1Char('/') +
                                QString::fromLatin1(DetachedHeadComponent)
                          : identifierForRefName(ref.type(), ref.refName());
    }
    const auto& branch = static_cast<const VLGitRemoteBranch&>(ref);
    const std::shared_ptr<VLGitRemote> remote = branch.remote();
    // Has to follow the row makers: grouped rows of a remote use the local name, flat ones the
    // full ref name.
    return makeIdentifierPrefix(ref.type(), remote ? remote->name() : QString(), false) + QLatin1Char('/') +
           (m_groupsRefs ? branch.localRefName() : ref.refName());
}

QString VLRepositorySidebarItemLoader::identifierForRefName(VLGitRefType type, const QString& refName) const
{
    // Fits branches and tags. A remote branch also needs its remote's name in the prefix, which is
    // why identifierForRef() builds that one itself.
    return makeIdentifierPrefix(type, QString(), false) + QLatin1Char('/') + refName;
}

std::optional<QString> VLRepositorySidebarItemLoader::branchNameOfItem(const VLRepositorySidebarItem& item) const
{
    if (item.itemType() != Type::Branch)
        return std::nullopt;
    // An empty ref name yields just the prefix. When grouped this is "Grouped/Branch/", 15
    // characters, so "Grouped/Branch/feature/x" gives "feature/x". The item has to come from the
    // same grouping mode, or the cut falls in the wrong place.
    const QString prefix = identifierForRefName(VLGitRefType::Branch, QString());
    const QString name = item.identifier().mid(prefix.size());
    // An empty string stands for the detached HEAD, while no value at all means that the item is
    // not a branch.
    return name == QLatin1String(DetachedHeadComponent) ? QString() : name;
}

QString VLRepositorySidebarItemLoader::makeIdentifierPrefix(VLGitRefType type, const QString& remoteName,
                                                            bool isRefGroup) const
{
    // The grouping mode is part of the path, so flat and grouped rows of one ref have different
    // identifiers. A grouped folder of remote "a/b" starts with
    // "Grouped/RemoteBranch/a%2Fb/RefGroup".
    QStringList path;
    if (m_groupsRefs)
        path.append(QStringLiteral("Grouped"));
    switch (type) {
    case VLGitRefType::Branch:
        path.append(QStringLiteral("Branch"));
        break;
    case VLGitRefType::Tag:
        path.append(QStringLiteral("Tag"));
        break;
    case VLGitRefType::RemoteBranch:
        path.append(QStringLiteral("RemoteBranch"));
        path.append(escapedRemoteName(remoteName));
        break;
    case VLGitRefType::Stash:
        VL_ASSERT(false, QStringLiteral("Expected valid identifier for ref type: '%1'").arg(int(type)));
        break;
    }
    if (isRefGroup)
        path.append(QStringLiteral("RefGroup"));
    return path.join(QLatin1Char('/'));
}

QString VLRepositorySidebarItemLoader::makeIdentifierForRemote(const VLGitRemote& remote)
{
    // The digest follows the name, so two records with an equal name still get different
    // identifiers.
    return QStringLiteral("Remote/") + remote.name() + QLatin1Char('/') + recordDigest(remote);
}

QString VLRepositorySidebarItemLoader::makeIdentifierForSubmodule(const VLGitSubmodule& submodule)
{
    return QStringLiteral("Submodule/") + submodule.name() + QLatin1Char('/') + recordDigest(submodule);
}

QList<KDTreeNode::Pointer>
VLRepositorySidebarItemLoader::sortedTagItemsFromLoadedItems(QList<KDTreeNode::Pointer> items) const
{
    const bool descending = m_tagsSortSettings.sortsDescending();
    // Sorts only the given top level; rows inside folders keep the order in which they were
    // placed.
    std::stable_sort(items.begin(), items.end(),
                     [&](const KDTreeNode::Pointer& a, const KDTreeNode::Pointer& b) {
                         const int order = compareTitles(a->title(), b->title());
                         // Descending order turns the comparison around instead of reversing the
                         // list, so equal titles keep their loaded order in both directions. Equal
                         // titles give false either way, as the sort requires.
                         return descending ? order > 0 : order < 0;
                     });
    return items;
}
