#include "VLRefSelectorItemController.h"

#include "Assert.h"
#include "KDStringAdditions.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "ZODivConstants.h"

bool VLRefSelectorItemController::isKept(const QString& refName) const
{
    return m_searchPattern.isEmpty() || KDFuzzyMatches(m_searchPattern, refName);
}

void VLRefSelectorItemController::setRepository(std::shared_ptr<VLGitRepository> repository)
{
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
        m_hasOrderedRefs = true;
    }
    m_items.clear();
    const QString head = QString::fromLatin1(ZODivHEADRevision);
    // A plain part of the name: "HD" fuzzily matches many branches but is no part of "HEAD".
    if (m_loadsHEADRevision && (m_searchPattern.isEmpty() || head.contains(m_searchPattern, Qt::CaseInsensitive))) {
        m_items.append({Item::Kind::Ref, head, nullptr});
        m_items.append({Item::Kind::Separator, {}, nullptr});
    }
    if (m_loadsBranches) {
        for (const Item& branch : std::as_const(m_orderedBranches))
            if (!m_disallowedRefNames.contains(branch.refName) && isKept(branch.refName))
                m_items.append(branch);
    }
    if (m_loadsTags) {
        for (const Item& tag : std::as_const(m_orderedTags))
            if (isKept(tag.refName))
                m_items.append(tag);
    }
    if (m_didFinishLoading)
        m_didFinishLoading();
}

void VLRefSelectorItemController::reset()
{
    m_searchPattern.clear();
    m_items.clear();
}
