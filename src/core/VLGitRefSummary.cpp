/*
 * Builds lightweight summaries of refs, either from one loaded record or from rows of store
 * values, and sorts the fetched ones. Both fetch functions read their relationship through
 * fetchSummaries, then order the result with sortByKeys: branches by rank and then name, tags by
 * name alone. A failed read passes through as nullopt with nothing sorted, whereas a repository
 * without such refs gives an empty list.
 */
#include "VLGitRefSummary.h"

#include "KDStringAdditions.h"
#include "PersistentStoreCoordinator.h"
#include "StoreRow.h"
#include "VLGitBranch.h"
#include "VLGitBranchRelevanceOrder.h"

#include <algorithm>
#include <vector>

namespace {

// Positions in a fetched row's values. They must match the order in which fetchSummaries lists its
// keys; Head and those after it are requested for branches only.
enum Value { Type, RefName, FullRefName, CommitHash, Head, Ahead, Behind, UpstreamGone };

std::optional<QList<VLGitRefSummary>> fetchSummaries(PersistentStoreCoordinator& coordinator,
                                                     const QString& relationship,
                                                     const ObjectID& repositoryID, bool isBranch,
                                                     ErrorPtr* error)
{
    QStringList keys{QStringLiteral("type"), QStringLiteral("refName"), QStringLiteral("fullRefName"),
                     QStringLiteral("commitHash")};
    // These keys are appended after the four common ones, so Type to CommitHash keep the same
    // positions for tags and branches.
    if (isBranch)
        keys += {QStringLiteral("head"), QStringLiteral("ahead"), QStringLiteral("behind"),
                 QStringLiteral("upstreamGone")};
    const auto rows = coordinator.fetchMemberValues(repositoryID, relationship, keys, error);
    if (!rows)
        return std::nullopt;
    QList<VLGitRefSummary> summaries;
    summaries.reserve(rows->size());
    for (const StoreValues& row : *rows) {
        const QVariantList& values = row.values;
        // The braces fill the members in declaration order, so reordering the struct's fields
        // would change what this line assigns.
        VLGitRefSummary summary{row.id, VLGitRefType(values[Type].toLongLong()), values[RefName].toString(),
                                values[FullRefName].toString(), values[CommitHash].toString()};
        if (isBranch) {
            summary.isHead = values[Head].toBool();
            summary.ahead = values[Ahead].toULongLong();
            summary.behind = values[Behind].toULongLong();
            summary.isUpstreamGone = values[UpstreamGone].toBool();
        }
        summaries.append(std::move(summary));
    }
    return summaries;
}

// Sorts by keys made once per summary instead of at each comparison. Key needs only operator<.
// Summaries with equal keys may end up in either order, because std::sort is not stable.
template <class Key, class MakeKey> void sortByKeys(QList<VLGitRefSummary>& summaries, MakeKey makeKey)
{
    std::vector<std::pair<Key, qsizetype>> keyed;
    keyed.reserve(summaries.size());
    for (qsizetype i = 0; i < summaries.size(); ++i)
        keyed.emplace_back(makeKey(summaries[i]), i);
    // Sorts the pairs of key and original index, leaving the summaries in place. Names "b", "a",
    // "c" give indices 1, 0, 2, the order in which the summaries are then picked up.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<VLGitRefSummary> sorted;
    sorted.reserve(summaries.size());
    // An index occurs once in keyed, so no summary is moved from twice.
    for (const auto& entry : keyed)
        sorted.append(std::move(summaries[entry.second]));
    summaries = std::move(sorted);
}

// Name keys that order as KDNameOrderCompareOptions does.
struct NameKey {
    KDStringSortKey key;
    // Also lets std::pair<int, NameKey> compare: rank decides first, and the name only between
    // equal ranks.
    friend bool operator<(const NameKey& a, const NameKey& b)
    {
        return KDCompareStringSortKeys(a.key, b.key, KDNameOrderCompareOptions) < 0;
    }
};

} // namespace

VLGitRefSummary VLGitRefSummary::summaryOfRef(const VLGitRef& ref)
{
    VLGitRefSummary summary{ref.objectID(), ref.type(), ref.refName(), ref.fullRefName(), ref.commitHash()};
    // A ref that is not a VLGitBranch keeps the defaults: not head, counts of 0, upstream not
    // gone.
    if (const auto* branch = dynamic_cast<const VLGitBranch*>(&ref)) {
        summary.isHead = branch->isHead();
        summary.ahead = branch->ahead();
        summary.behind = branch->behind();
        summary.isUpstreamGone = branch->isUpstreamGone();
    }
    return summary;
}

std::optional<QList<VLGitRefSummary>>
VLGitRefSummary::fetchBranchesSortedByRelevance(PersistentStoreCoordinator& coordinator,
                                                const ObjectID& repositoryID, ErrorPtr* error)
{
    auto summaries = fetchSummaries(coordinator, QStringLiteral("branches"), repositoryID, true, error);
    if (summaries)
        sortByKeys<std::pair<int, NameKey>>(*summaries, [](const VLGitRefSummary& summary) {
            // The detached-HEAD record is ranked and keyed under an empty name.
            const QString name = summary.isDetached() ? QString() : summary.refName;
            return std::pair{VLGitBranchRelevanceRank(name),
                             NameKey{KDMakeStringSortKey(name, KDNameOrderCompareOptions)}};
        });
    return summaries;
}

std::optional<QList<VLGitRefSummary>>
VLGitRefSummary::fetchTagsSortedByName(PersistentStoreCoordinator& coordinator, const ObjectID& repositoryID,
                                       ErrorPtr* error)
{
    auto summaries = fetchSummaries(coordinator, QStringLiteral("tags"), repositoryID, false, error);
    if (summaries)
        sortByKeys<NameKey>(*summaries, [](const VLGitRefSummary& summary) {
            return NameKey{KDMakeStringSortKey(summary.refName, KDNameOrderCompareOptions)};
        });
    return summaries;
}
