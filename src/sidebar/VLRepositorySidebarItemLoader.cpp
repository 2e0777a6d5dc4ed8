#include "VLRepositorySidebarItemLoader.h"

#include "Assert.h"
#include "ObjectID.h"
#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLLog.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <algorithm>

namespace {

using Type = VLRepositorySidebarItemType;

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

// A remote's name is one component of an identifier: git allows "a/b", which must not read like
// the folder "b" of remote "a".
QString escapedRemoteName(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('%'), QStringLiteral("%25"));
    escaped.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    return escaped;
}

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
    return (a.size() - i > 0) - (b.size() - j > 0);
}

bool isDetachedHead(const VLGitRef& ref)
{
    return ref.type() == VLGitRefType::Branch && ref.fullRefName().isEmpty();
}

} // namespace

VLRepositorySidebarItemLoader::VLRepositorySidebarItemLoader(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeWorkspaceItems() const
{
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
    const QList<std::shared_ptr<VLGitBranch>> branches = m_repository->allBranchesSortedByRelevance();
    const QList<std::shared_ptr<VLGitRef>> refs(branches.begin(), branches.end());
    return m_groupsRefs ? groupedItemsWithRefs(refs) : itemsWithRefs(refs);
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeTagItems()
{
    const QList<std::shared_ptr<VLGitTag>> tags = m_repository->allTagsSortedByName();
    const QList<std::shared_ptr<VLGitRef>> refs(tags.begin(), tags.end());
    return sortedTagItemsFromLoadedItems(m_groupsRefs ? groupedItemsWithRefs(refs) : itemsWithRefs(refs));
}

QList<KDTreeNode::Pointer> VLRepositorySidebarItemLoader::makeRemoteItems()
{
    QList<KDTreeNode::Pointer> items;
    for (const std::shared_ptr<VLGitRemote>& remote : m_repository->allRemotesSortedByRelevance()) {
        KDTreeNode::Pointer item =
            makeItem(Type::Remote, makeIdentifierForRemote(*remote), remote->name(), remote);
        const QList<std::shared_ptr<VLGitRemoteBranch>> branches =
            remote->allRemoteBranchesSortedByRelevance();
        const QList<std::shared_ptr<VLGitRef>> refs(branches.begin(), branches.end());
        item->addChildNodes(m_groupsRefs ? groupedItemsWithRefs(refs) : itemsWithRefs(refs));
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

QList<KDTreeNode::Pointer>
VLRepositorySidebarItemLoader::itemsWithRefs(const QList<std::shared_ptr<VLGitRef>>& refs) const
{
    QList<KDTreeNode::Pointer> items;
    items.reserve(refs.size());
    for (const std::shared_ptr<VLGitRef>& ref : refs) {
        const std::optional<Type> type = sidebarItemTypeForRef(*ref);
        if (!type)
            continue;
        items.append(makeItem(*type, identifierForRef(*ref), refNameForRef(*ref), ref));
    }
    return items;
}

QList<KDTreeNode::Pointer>
VLRepositorySidebarItemLoader::groupedItemsWithRefs(const QList<std::shared_ptr<VLGitRef>>& refs)
{
    m_groupedTagsCache.clear();
    m_groupedTagsCache.reserve(refs.size());
    // A pass over thousands of refs of one kind: the identifiers' prefixes are made once per kind.
    // A remote branch's names its remote, which the ref is asked for.
    struct Prefixes {
        std::optional<VLGitRefType> type;
        QString ofRow;
        QString ofFolder;
    } prefixes;
    const auto prefixesFor = [&](const VLGitRef& ref) -> const Prefixes& {
        if (prefixes.type != ref.type() || ref.type() == VLGitRefType::RemoteBranch)
            prefixes = {ref.type(), makeIdentifierPrefixForRef(ref, false) + QLatin1Char('/'),
                        makeIdentifierPrefixForRef(ref, true) + QLatin1Char('/')};
        return prefixes;
    };
    QList<KDTreeNode::Pointer> result;
    const auto place = [&](VLRepositorySidebarItem* parent, const QString& key, KDTreeNode::Pointer item) {
        auto* placed = static_cast<VLRepositorySidebarItem*>(item.get());
        if (parent)
            parent->addChildNode(std::move(item));
        else
            result.append(std::move(item));
        m_groupedTagsCache.insert(key, placed);
        return placed;
    };
    for (const std::shared_ptr<VLGitRef>& ref : refs) {
        const QString name = refNameForRef(*ref);
        VLRepositorySidebarItem* parent = nullptr;
        // Each folder the name's "/" make, then the row itself.
        qsizetype start = 0;
        for (qsizetype slash = name.indexOf(QLatin1Char('/')); slash >= 0;
             start = slash + 1, slash = name.indexOf(QLatin1Char('/'), start)) {
            const QString key = name.left(slash);
            if (VLRepositorySidebarItem* cached = m_groupedTagsCache.value(key)) {
                parent = cached;
                continue;
            }
            parent = place(parent, key,
                           makeItem(Type::RefFolder, prefixesFor(*ref).ofFolder + key, name.mid(start, slash - start)));
        }
        if (m_groupedTagsCache.contains(name))
            continue;
        const std::optional<Type> type = sidebarItemTypeForRef(*ref);
        if (!type) {
            VLLog::write(VLLog::Category::Default,
                         QStringLiteral("Error: Could not determine type of ref with name '%1'").arg(ref->fullRefName()));
            continue;
        }
        const QString identifier =
            prefixesFor(*ref).ofRow + (isDetachedHead(*ref) ? QString::fromLatin1(DetachedHeadComponent) : name);
        place(parent, name, makeItem(*type, identifier, name.mid(start), ref));
    }
    m_groupedTagsCache.clear();
    return result;
}

std::optional<VLRepositorySidebarItemType>
VLRepositorySidebarItemLoader::sidebarItemTypeForRef(const VLGitRef& ref)
{
    switch (ref.type()) {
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

QString VLRepositorySidebarItemLoader::refNameForRef(const VLGitRef& ref)
{
    if (ref.type() == VLGitRefType::RemoteBranch)
        return static_cast<const VLGitRemoteBranch&>(ref).localRefName();
    if (ref.refName().isEmpty())
        return VLGitHelpers::makeShortObjectHash(ref.commitHash());
    return ref.refName();
}

QString VLRepositorySidebarItemLoader::identifierForRef(const VLGitRef& ref) const
{
    const QString name = isDetachedHead(ref) ? QString::fromLatin1(DetachedHeadComponent)
                         : m_groupsRefs      ? refNameForRef(ref)
                                             : ref.refName();
    return makeIdentifierPrefixForRef(ref, false) + QLatin1Char('/') + name;
}

QString VLRepositorySidebarItemLoader::makeIdentifierPrefixForRef(const VLGitRef& ref, bool isRefGroup) const
{
    QStringList path;
    if (m_groupsRefs)
        path.append(QStringLiteral("Grouped"));
    switch (ref.type()) {
    case VLGitRefType::Branch:
        path.append(QStringLiteral("Branch"));
        break;
    case VLGitRefType::Tag:
        path.append(QStringLiteral("Tag"));
        break;
    case VLGitRefType::RemoteBranch: {
        path.append(QStringLiteral("RemoteBranch"));
        const std::shared_ptr<VLGitRemote> remote = static_cast<const VLGitRemoteBranch&>(ref).remote();
        path.append(escapedRemoteName(remote ? remote->name() : QString()));
        break;
    }
    case VLGitRefType::Stash:
        VL_ASSERT(false, QStringLiteral("Expected valid identifier for ref type: '%1'").arg(int(ref.type())));
        break;
    }
    if (isRefGroup)
        path.append(QStringLiteral("RefGroup"));
    return path.join(QLatin1Char('/'));
}

QString VLRepositorySidebarItemLoader::makeIdentifierForRemote(const VLGitRemote& remote)
{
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
    std::stable_sort(items.begin(), items.end(),
                     [&](const KDTreeNode::Pointer& a, const KDTreeNode::Pointer& b) {
                         const int order = compareTitles(a->title(), b->title());
                         return descending ? order > 0 : order < 0;
                     });
    return items;
}
