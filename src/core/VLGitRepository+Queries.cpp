/*
 * Answers queries about a repository's stored branches, tags, stashes, remotes, submodules and
 * contributors. Lists start from a to-many relation and run through the templates at the top,
 * which sort, filter or map them. Branches and tags are looked up by name with a fetch instead,
 * while remote branches are reached through their remotes. The unsorted lists keep whatever order
 * the relation gives, so callers that depend on order need a sorted variant. The head branch is
 * the one result remembered between calls.
 */
#include "VLGitRepository.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitBranchRelevanceOrder.h"
#include "VLGitCommitHelpers.h"
#include "VLGitContributor.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitSortedByKeys.h"
#include "VLGitStash.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "ZODivConfig.h"
#include "ZODivConstants.h"
#include "ZODivRepository.h"

#include <algorithm>

namespace {

// Strictly less, so neither of two equal keys comes before the other, as sorting requires. The
// keys must have been made with the same compare options, which nameSortKey sees to.
bool isInNameOrder(const KDStringSortKey& a, const KDStringSortKey& b)
{
    return KDCompareStringSortKeys(a, b, KDNameOrderCompareOptions) < 0;
}

KDStringSortKey nameSortKey(const QString& name)
{
    return KDMakeStringSortKey(name, KDNameOrderCompareOptions);
}

// The key is a pointer to a member function that returns the name. It may belong to a base class,
// as &VLGitRef::refName does for tags.
template <class T, class Key>
QList<std::shared_ptr<T>> sortedByName(const QList<std::shared_ptr<T>>& records, Key key)
{
    return VLGitSortedByKeys(
        records, [&](const T& record) { return nameSortKey((record.*key)()); }, isInNameOrder);
}

// Null when nothing matches. Among several matches the first in the list wins, so the order of the
// list can decide the result.
template <class T, class Predicate>
std::shared_ptr<T> firstMatch(const QList<std::shared_ptr<T>>& records, Predicate predicate)
{
    const auto found = std::find_if(records.begin(), records.end(), predicate);
    return found == records.end() ? nullptr : *found;
}

// Compares with KDIsEqualToUnicodeString rather than ==, in line with refWithName, which also
// accepts a name in another Unicode form.
template <class T, class Key>
std::shared_ptr<T> firstWithName(const QList<std::shared_ptr<T>>& records, Key key, const QString& name)
{
    return firstMatch(records,
                      [&](const auto& record) { return KDIsEqualToUnicodeString((*record.*key)(), name); });
}

// Keeps the order of the input, so filtering a sorted list needs no second sort; the git-flow
// lists rely on this.
template <class T, class Predicate>
QList<std::shared_ptr<T>> filtered(const QList<std::shared_ptr<T>>& records, Predicate predicate)
{
    QList<std::shared_ptr<T>> result;
    std::copy_if(records.begin(), records.end(), std::back_inserter(result), predicate);
    return result;
}

template <class T, class Key> QStringList mapped(const QList<std::shared_ptr<T>>& records, Key key)
{
    QStringList values;
    values.reserve(records.size());
    for (const auto& record : records)
        values.append((*record.*key)());
    return values;
}

// Copies element by element because a QList of a derived pointer type does not convert to a QList
// of VLGitRef pointers. Existing entries stay in front, so the order of the calls is the order of
// the result.
template <class T>
void appendRefs(QList<std::shared_ptr<VLGitRef>>& refs, const QList<std::shared_ptr<T>>& records)
{
    refs.reserve(refs.size() + records.size());
    for (const auto& record : records)
        refs.append(record);
}

// The repository's ref of that kind whose attribute holds the name, an exact match before one equal
// in another Unicode form. One read by name rather than every record of the relationship: a window
// over thousands of refs holds none of them, and many views ask for one ref by name.
template <class T>
std::shared_ptr<T> refWithName(const VLGitRepository& repository, const QString& attribute, const QString& name)
{
    const auto context = repository.managedObjectContext();
    if (!context)
        return nullptr;
    // An "é" may be stored as one code point (U+00E9) or as "e" with a combining accent (U+0301),
    // so both normal forms are asked for beside the name as given. For a plain ASCII name all
    // three are equal and the list holds one entry.
    QVariantList forms{name};
    for (const QString& form : {name.normalized(QString::NormalizationForm_C),
                                name.normalized(QString::NormalizationForm_D)})
        if (!forms.contains(form))
            forms.append(form);
    // The relation to this repository is part of the predicate, as other repositories may have
    // refs of the same name.
    const FetchRequest request(T::entityName(),
                               Predicate::relatedTo(QStringLiteral("repository"), repository.objectID()) &&
                                   Predicate::in(attribute, forms));
    // A failed fetch counts as no match; the error is not passed on.
    const auto found = context->execute(request, nullptr);
    if (!found || found->isEmpty())
        return nullptr;
    // The fetch can return two refs whose names differ only in their Unicode form. Without this
    // search the first one fetched would win, even if the other is exactly the one asked for.
    const auto exact = std::find_if(found->cbegin(), found->cend(), [&](const std::shared_ptr<ManagedObject>& ref) {
        return ref->stringValue(attribute) == name;
    });
    return std::dynamic_pointer_cast<T>(exact != found->cend() ? *exact : found->first());
}

// Counts at most one record, enough to tell none from some. Without a context, or when the count
// fails, the answer is false.
bool hasRecordOf(const VLGitRepository& repository, const QString& entityName)
{
    const auto context = repository.managedObjectContext();
    FetchRequest request(entityName, Predicate::relatedTo(QStringLiteral("repository"), repository.objectID()));
    request.fetchLimit = 1;
    const auto count = context ? context->count(request, nullptr) : std::nullopt;
    return count.value_or(0) > 0;
}

// An empty name stands for a detached head, which VLGitBranchRelevanceRank places by a rank of its
// own.
QString relevanceName(const VLGitBranch& branch)
{
    return branch.isDetached() ? QString() : branch.refName();
}

int branchRelevanceRank(const VLGitBranch& branch)
{
    return VLGitBranchRelevanceRank(relevanceName(branch));
}

} // namespace

// The empty name gets -1 without asking VLGitRef, which puts a detached head ahead of names ranked
// 0 or higher.
int VLGitBranchRelevanceRank(const QString& refName)
{
    return refName.isEmpty() ? -1 : VLGitRef::relevanceRankOfRefName(refName);
}

// A lower rank comes first, and the name decides only between equal ranks.
// allBranchesSortedByRelevance compares in the same way through its keys, so a change to the order
// has to be made in both places.
bool VLGitIsBranchNameBeforeBranchNameByRelevance(const QString& a, const QString& b)
{
    const int rankA = VLGitBranchRelevanceRank(a);
    const int rankB = VLGitBranchRelevanceRank(b);
    // Branches of one rank share "refs/heads/": their short names order as their full names do.
    return rankA != rankB ? rankA < rankB : isInNameOrder(nameSortKey(a), nameSortKey(b));
}

bool VLGitIsBranchBeforeBranchByRelevance(const VLGitBranch& a, const VLGitBranch& b)
{
    return VLGitIsBranchNameBeforeBranchNameByRelevance(relevanceName(a), relevanceName(b));
}

QList<std::shared_ptr<VLGitBranch>> VLGitRepository::allBranches() const
{
    return toManyAs<VLGitBranch>(QStringLiteral("branches"));
}

QStringList VLGitRepository::allBranchNames() const
{
    return mapped(allBranches(), &VLGitRef::refName);
}

QStringList VLGitRepository::allBranchFullRefNames() const
{
    return mapped(allBranches(), &VLGitRef::fullRefName);
}

QList<std::shared_ptr<VLGitBranch>> VLGitRepository::allBranchesSortedByName() const
{
    return sortedByName(allBranches(), &VLGitRef::fullRefName);
}

QList<std::shared_ptr<VLGitBranch>> VLGitRepository::allBranchesSortedByRelevance() const
{
    // Rank first, then name: a strict weak order also among several development branches.
    using Key = std::pair<int, KDStringSortKey>;
    return VLGitSortedByKeys(
        allBranches(),
        [](const VLGitBranch& branch) {
            // The rank treats a detached branch as nameless, while the name part of the key is
            // still its ref name; that part counts only among branches of equal rank.
            return Key(branchRelevanceRank(branch), nameSortKey(branch.refName()));
        },
        [](const Key& a, const Key& b) {
            return a.first != b.first ? a.first < b.first : isInNameOrder(a.second, b.second);
        });
}

std::shared_ptr<VLGitBranch> VLGitRepository::headBranch() const
{
    // Every action, toolbar item and view asks: the one record is read rather than all branches,
    // which a window over thousands of refs does not hold, and kept while it stays the head.
    if (m_headBranch && !m_headBranch->isDeleted() && m_headBranch->isHead())
        return m_headBranch;
    // Reached when nothing is remembered, or when the remembered branch was deleted or is no
    // longer the head. It is then replaced, never returned.
    const auto context = managedObjectContext();
    const FetchRequest request(VLGitBranch::entityName(),
                               Predicate::relatedTo(QStringLiteral("repository"), objectID()) &&
                                   Predicate::equal(QStringLiteral("head"), true));
    const auto found = context ? context->execute(request, nullptr) : std::nullopt;
    // A null result is stored too, but the check above does not accept it, so the next call
    // fetches again.
    m_headBranch = found && !found->isEmpty() ? std::dynamic_pointer_cast<VLGitBranch>(found->first()) : nullptr;
    return m_headBranch;
}

std::shared_ptr<VLGitBranch> VLGitRepository::branchForFullRefName(const QString& fullRefName) const
{
    return refWithName<VLGitBranch>(*this, QStringLiteral("fullRefName"), fullRefName);
}

std::shared_ptr<VLGitBranch> VLGitRepository::branchForRefName(const QString& refName) const
{
    return refWithName<VLGitBranch>(*this, QStringLiteral("refName"), refName);
}

QList<std::shared_ptr<VLGitBranch>> VLGitRepository::branchesWithPrefix(const QString& prefix) const
{
    // A null prefix is refused, but an empty one is valid and matches every branch. The comparison
    // is case-sensitive.
    VL_PARAMETER_ASSERT(!prefix.isNull(), "prefix");
    return filtered(allBranches(), [&](const auto& branch) { return branch->refName().startsWith(prefix); });
}

// The list is sorted before it is filtered, so the result is in name order; the hotfix and release
// lists work in the same way.
QList<std::shared_ptr<VLGitBranch>> VLGitRepository::allGitFlowFeatureBranches() const
{
    return filtered(allBranchesSortedByName(),
                    [](const auto& branch) { return branch->isGitFlowFeatureBranch(); });
}

QList<std::shared_ptr<VLGitBranch>> VLGitRepository::allGitFlowHotfixBranches() const
{
    return filtered(allBranchesSortedByName(),
                    [](const auto& branch) { return branch->isGitFlowHotfixBranch(); });
}

QList<std::shared_ptr<VLGitBranch>> VLGitRepository::allGitFlowReleaseBranches() const
{
    return filtered(allBranchesSortedByName(),
                    [](const auto& branch) { return branch->isGitFlowReleaseBranch(); });
}

// The name is compared with what gitFlowRefName returns, not with the branch's refName. Only
// branches of this kind are searched, so a hotfix or release of the same name does not match
// unless it also counts as a feature.
std::shared_ptr<VLGitBranch> VLGitRepository::gitFlowFeatureBranchForName(const QString& name) const
{
    return firstWithName(allGitFlowFeatureBranches(), &VLGitBranch::gitFlowRefName, name);
}

std::shared_ptr<VLGitBranch> VLGitRepository::gitFlowHotifxBranchForName(const QString& name) const
{
    return firstWithName(allGitFlowHotfixBranches(), &VLGitBranch::gitFlowRefName, name);
}

std::shared_ptr<VLGitBranch> VLGitRepository::gitFlowReleaseBranchForName(const QString& name) const
{
    return firstWithName(allGitFlowReleaseBranches(), &VLGitBranch::gitFlowRefName, name);
}

// A "gitflow.origin" setting that names no stored remote is passed over like a missing one, and
// the origin remote is used. The result is null if that does not exist either.
std::shared_ptr<VLGitRemote> VLGitRepository::gitFlowRemote() const
{
    const auto name = gitRepository().config().valueForKey(QStringLiteral("gitflow.origin"), nullptr);
    if (name)
        if (auto remote = remoteForName(*name))
            return remote;
    return originRemote();
}

QList<std::shared_ptr<VLGitTag>> VLGitRepository::allTags() const
{
    return toManyAs<VLGitTag>(QStringLiteral("tags"));
}

QList<std::shared_ptr<VLGitTag>> VLGitRepository::allTagsSortedByName() const
{
    return sortedByName(allTags(), &VLGitRef::refName);
}

std::shared_ptr<VLGitTag> VLGitRepository::tagForFullRefName(const QString& fullRefName) const
{
    return refWithName<VLGitTag>(*this, QStringLiteral("fullRefName"), fullRefName);
}

std::shared_ptr<VLGitTag> VLGitRepository::tagForRefName(const QString& refName) const
{
    return refWithName<VLGitTag>(*this, QStringLiteral("refName"), refName);
}

QList<std::shared_ptr<VLGitStash>> VLGitRepository::allStashes() const
{
    return toManyAs<VLGitStash>(QStringLiteral("stashes"));
}

// Sorts a copy by ascending index; stashes with equal indexes keep the order in which the relation
// gave them.
QList<std::shared_ptr<VLGitStash>> VLGitRepository::allStashesSortedByIndex() const
{
    auto stashes = allStashes();
    std::stable_sort(stashes.begin(), stashes.end(),
                     [](const auto& a, const auto& b) { return a->index() < b->index(); });
    return stashes;
}

// Git numbers stashes from the newest, stash@{0}, so the last one made is the first in index
// order. Null without stashes.
std::shared_ptr<VLGitStash> VLGitRepository::lastStash() const
{
    const auto stashes = allStashesSortedByIndex();
    return stashes.isEmpty() ? nullptr : stashes.first();
}

QStringList VLGitRepository::allStashNames() const
{
    return mapped(allStashesSortedByIndex(), &VLGitRef::fullRefName);
}

std::shared_ptr<VLGitStash> VLGitRepository::stashForFullRefName(const QString& fullRefName) const
{
    return firstWithName(allStashes(), &VLGitRef::fullRefName, fullRefName);
}

// Compares the hashes as whole strings, so an abbreviated hash finds nothing.
std::shared_ptr<VLGitStash> VLGitRepository::stashForCommitHash(const QString& commitHash) const
{
    return firstMatch(allStashes(), [&](const auto& stash) { return stash->commitHash() == commitHash; });
}

QList<std::shared_ptr<VLGitRemote>> VLGitRepository::allRemotes() const
{
    return toManyAs<VLGitRemote>(QStringLiteral("remotes"));
}

QStringList VLGitRepository::allRemoteNames() const
{
    return mapped(allRemotes(), &VLGitRemote::name);
}

QList<std::shared_ptr<VLGitRemote>> VLGitRepository::allRemotesSortedByName() const
{
    return sortedByName(allRemotes(), &VLGitRemote::name);
}

QList<std::shared_ptr<VLGitRemote>> VLGitRepository::allRemotesSortedByRelevance() const
{
    auto remotes = allRemotesSortedByName();
    const auto origin = std::find_if(remotes.begin(), remotes.end(), [](const auto& remote) {
        return remote->name() == QLatin1String(ZODivOriginRemoteName);
    });
    // Moves origin to the front and shifts the remotes before it by one, so the rest stays in name
    // order: backup, fork, origin, upstream becomes origin, backup, fork, upstream. Swapping it
    // with the first would put backup after fork.
    if (origin != remotes.end())
        std::rotate(remotes.begin(), origin, origin + 1);
    return remotes;
}

// Null when no remote has that name; defaultRemote falls back to another one.
std::shared_ptr<VLGitRemote> VLGitRepository::originRemote() const
{
    return remoteForName(QString::fromLatin1(ZODivOriginRemoteName));
}

std::shared_ptr<VLGitRemote> VLGitRepository::defaultRemote() const
{
    // Without origin the relevance order starts with the first name, so the answer does not
    // depend on the order in which the store hands out the remotes.
    const auto remotes = allRemotesSortedByRelevance();
    return remotes.isEmpty() ? nullptr : remotes.first();
}

std::shared_ptr<VLGitRemote> VLGitRepository::remoteForName(const QString& name) const
{
    return firstWithName(allRemotes(), &VLGitRemote::name, name);
}

// Goes through the remotes because remote branches belong to them and not to the repository. The
// result is grouped by remote.
QList<std::shared_ptr<VLGitRemoteBranch>> VLGitRepository::allRemoteBranches() const
{
    QList<std::shared_ptr<VLGitRemoteBranch>> branches;
    for (const auto& remote : allRemotes())
        branches.append(remote->allRemoteBranches());
    return branches;
}

// Relevance orders the remotes first and then the branches inside each, so branches of different
// remotes are not mixed.
QList<std::shared_ptr<VLGitRemoteBranch>> VLGitRepository::allRemoteBranchesSortedByRelevance() const
{
    QList<std::shared_ptr<VLGitRemoteBranch>> branches;
    for (const auto& remote : allRemotesSortedByRelevance())
        branches.append(remote->allRemoteBranchesSortedByRelevance());
    return branches;
}

QStringList VLGitRepository::allRemoteBranchNames() const
{
    QStringList names;
    for (const auto& remote : allRemotes())
        names.append(remote->allRemoteBranchNames());
    return names;
}

// Searches the remotes' branches in memory: refWithName fetches by a relation to the repository,
// which is not where a remote branch belongs.
std::shared_ptr<VLGitRemoteBranch> VLGitRepository::remoteBranchForRefName(const QString& refName) const
{
    return firstWithName(allRemoteBranches(), &VLGitRef::refName, refName);
}

// The order decides for a name that several refs share: branch, then remote branch, then tag. With
// a branch and a tag both named "v1" the result is the branch's "refs/heads/v1". A detached head
// is passed over, and a revision that matches no ref, such as a commit hash, comes back unchanged.
QString VLGitRepository::fullRefNameForRevision(const QString& revision) const
{
    if (const auto branch = branchForRefName(revision); branch && !branch->isDetached())
        return branch->fullRefName();
    if (const auto remoteBranch = remoteBranchForRefName(revision))
        return remoteBranch->fullRefName();
    if (const auto tag = tagForRefName(revision))
        return tag->fullRefName();
    return revision;
}

// Uses the short name only if it leads back to this tag. If a branch is also named "v1",
// fullRefNameForRevision gives "refs/heads/v1", which differs from "refs/tags/v1", so the full
// name is returned. A name with the form of a commit hash gets the full name too, as it could be
// read as a commit.
QString VLGitRepository::revisionForTag(const VLGitTag& tag) const
{
    const QString name = tag.refName();
    return !VLGitCommitHelpers::isCommitHash(name) && fullRefNameForRevision(name) == tag.fullRefName()
               ? name
               : tag.fullRefName();
}

bool VLGitRepository::hasSVNRemotes() const
{
    const auto remotes = allRemotes();
    return std::any_of(remotes.begin(), remotes.end(),
                       [](const auto& remote) { return remote->isSVNRemote(); });
}

QList<std::shared_ptr<VLGitRemote>> VLGitRepository::allRemotesForServiceRepository(
    const std::shared_ptr<VLServiceRepository>& serviceRepository) const
{
    VL_PARAMETER_ASSERT(serviceRepository, "serviceRepository");
    return filtered(allRemotes(), [&](const auto& remote) {
        // The null check keeps a null argument from matching the remotes that have no service
        // repository.
        return serviceRepository && remote->serviceRepository() == serviceRepository;
    });
}

QList<std::shared_ptr<VLGitSubmodule>> VLGitRepository::allSubmodules() const
{
    return toManyAs<VLGitSubmodule>(QStringLiteral("submodules"));
}

QStringList VLGitRepository::allSubmoduleNames() const
{
    return mapped(allSubmodules(), &VLGitSubmodule::name);
}

QList<std::shared_ptr<VLGitSubmodule>> VLGitRepository::allSubmodulesSortedByName() const
{
    return sortedByName(allSubmodules(), &VLGitSubmodule::name);
}

std::shared_ptr<VLGitSubmodule> VLGitRepository::submoduleForName(const QString& name) const
{
    return firstWithName(allSubmodules(), &VLGitSubmodule::name, name);
}

// Paths are compared like names, so another Unicode form of the same path still matches.
std::shared_ptr<VLGitSubmodule> VLGitRepository::submoduleForPath(const QString& path) const
{
    return firstWithName(allSubmodules(), &VLGitSubmodule::path, path);
}

// Stashes are left out, although refForFullRefName finds them too.
QList<std::shared_ptr<VLGitRef>> VLGitRepository::allRefs() const
{
    QList<std::shared_ptr<VLGitRef>> refs;
    appendRefs(refs, allBranches());
    appendRefs(refs, allTags());
    appendRefs(refs, allRemoteBranches());
    return refs;
}

// The two counts come first because they load no refs. Remote branches are read from their remotes
// only if the repository has neither branches nor tags.
bool VLGitRepository::hasRefs() const
{
    return hasRecordOf(*this, VLGitBranch::entityName()) || hasRecordOf(*this, VLGitTag::entityName()) ||
           !allRemoteBranches().isEmpty();
}

QList<std::shared_ptr<VLGitRef>> VLGitRepository::allRefsSortedByRelevance() const
{
    auto refs = allBranchRefsSortedByRelevance();
    appendRefs(refs, allTagsSortedByName());
    return refs;
}

QList<std::shared_ptr<VLGitRef>> VLGitRepository::allBranchRefsSortedByRelevance() const
{
    QList<std::shared_ptr<VLGitRef>> refs;
    appendRefs(refs, allBranchesSortedByRelevance());
    appendRefs(refs, allRemoteBranchesSortedByRelevance());
    return refs;
}

// Stops at the first kind that has the ref: the fetches for branches and tags run before the
// in-memory searches through remote branches and stashes. Null if no kind has it.
std::shared_ptr<VLGitRef> VLGitRepository::refForFullRefName(const QString& fullRefName) const
{
    if (auto branch = branchForFullRefName(fullRefName))
        return branch;
    if (auto tag = tagForFullRefName(fullRefName))
        return tag;
    if (auto remoteBranch = firstWithName(allRemoteBranches(), &VLGitRef::fullRefName, fullRefName))
        return remoteBranch;
    return stashForFullRefName(fullRefName);
}

QList<std::shared_ptr<VLGitRef>>
VLGitRepository::allRefsFilteredBySearchTerm(const QString& searchTerm,
                                             const QStringList& excludedRevisions) const
{
    const bool hasSearchTerm = !searchTerm.isEmpty();
    // The exclusion looks at the ref's revision, the search at its short name. Each list is
    // filtered after sorting, so matches stay in order of relevance and not of match quality.
    const auto passes = [&](const auto& ref) {
        return !excludedRevisions.contains(ref->revision()) &&
               (!hasSearchTerm || KDFuzzyMatches(searchTerm, ref->refName()));
    };
    QList<std::shared_ptr<VLGitRef>> refs;
    appendRefs(refs, filtered(allBranchesSortedByRelevance(), passes));
    if (hasSearchTerm) {
        appendRefs(refs, filtered(allRemoteBranchesSortedByRelevance(), passes));
        appendRefs(refs, filtered(allTagsSortedByName(), passes));
    } else {
        // Without a term the predicate is applied to the local branches alone; remote branches and
        // tags are appended whole.
        appendRefs(refs, allRemoteBranchesSortedByRelevance());
        appendRefs(refs, allTagsSortedByName());
    }
    return refs;
}

QList<std::shared_ptr<VLGitContributor>> VLGitRepository::allContributors() const
{
    return toManyAs<VLGitContributor>(QStringLiteral("contributors"));
}

// Someone who has both authored and committed is in this list and in that of the committers, so
// the two must not be added up to count people.
QList<std::shared_ptr<VLGitContributor>> VLGitRepository::allAuthorContributors() const
{
    return filtered(allContributors(),
                    [](const auto& contributor) { return contributor->numberOfAuthoredCommits() > 0; });
}

QList<std::shared_ptr<VLGitContributor>> VLGitRepository::allCommitterContributors() const
{
    return filtered(allContributors(),
                    [](const auto& contributor) { return contributor->numberOfCommittedCommits() > 0; });
}
