/*
 * Builds the selector's rows in two stages. The first reads the repository into m_orderedBranches
 * and m_orderedTags and raises m_hasOrderedRefs; the second filters those lists into m_items on
 * each reload. A new search text therefore costs no new reading, while refs that changed in the
 * same repository show up only after invalidateRefs.
 */
#include "VLRefSelectorItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "ZODivConstants.h"

#include <algorithm>

bool VLRefSelectorItemController::isKept(const QString& refName) const
{
    return m_searchPattern.isEmpty() || KDFuzzyMatches(m_searchPattern, refName);
}

void VLRefSelectorItemController::setRepository(std::shared_ptr<VLGitRepository> repository)
{
    // Compared before the move below overwrites the old pointer; setting the same repository again
    // keeps the lists already read.
    if (repository != m_repository)
        m_hasOrderedRefs = false;
    m_repository = std::move(repository);
}

void VLRefSelectorItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_hasOrderedRefs) {
        m_orderedBranches.clear();
        m_orderedTags.clear();
        if (m_repository) {
            for (const auto& branch : m_repository->allBranchesSortedByRelevance())
                if (!branch->isDetached())
                    m_orderedBranches.append({Item::Kind::Ref, branch->refName(), branch});
            for (const auto& tag : m_repository->allTagsSortedByName())
                m_orderedTags.append({Item::Kind::Ref, tag->refName(), tag});
        }
        // Raised even without a repository: the empty lists are then the right answer until
        // another repository is set.
        m_hasOrderedRefs = true;
    }
    m_items.clear();
    const QString head = QString::fromLatin1(ZODivHEADRevision);
    // A plain part of the name: "HD" fuzzily matches many branches but is no part of "HEAD".
    if (m_loadsHEADRevision && (m_searchPattern.isEmpty() || head.contains(m_searchPattern, Qt::CaseInsensitive))) {
        // The null ref is what isHEAD() tells this row by.
        m_items.append({Item::Kind::Ref, head, nullptr});
        m_items.append({Item::Kind::Separator, {}, nullptr});
    }
    // Names holding the typed text as it stands come before those that only match it fuzzily: Return
    // takes the first row, and "v1.5" means v1.5.0 rather than v0.1.5.
    const auto appendKept = [this](const QList<Item>& refs, bool checksDisallowed) {
        // Limits the partition to the rows this call appends. With the HEAD row and separator
        // present it is 2 for the branches; starting at 0 would mix those two rows, and later the
        // branches, into the sorting of the tags.
        const qsizetype first = m_items.size();
        for (const Item& ref : refs)
            if (!(checksDisallowed && m_disallowedRefNames.contains(ref.refName)) && isKept(ref.refName))
                m_items.append(ref);
        if (!m_searchPattern.isEmpty())
            std::stable_partition(m_items.begin() + first, m_items.end(), [this](const Item& item) {
                // Stable, so each half keeps its order: if "fix" keeps "f-index", "fix-a" and
                // "prefix", they end up as "fix-a", "prefix", "f-index".
                return item.refName.contains(m_searchPattern, Qt::CaseInsensitive);
            });
    };
    if (m_loadsBranches)
        appendKept(m_orderedBranches, true);
    if (m_loadsTags)
        appendKept(m_orderedTags, false);
    if (m_didFinishLoading)
        m_didFinishLoading();
}

void VLRefSelectorItemController::reset()
{
    // The ordered lists stay, so the next reload filters them without reading the repository
    // again.
    m_searchPattern.clear();
    m_items.clear();
}
