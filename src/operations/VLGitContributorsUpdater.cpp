/*
 * Merges the author and committer counts into one table keyed by name and e-mail, then compares it
 * with the stored contributor records. Matched records take the new counts and leave the table,
 * unmatched ones are deleted, and what remains in the table is inserted. Each step is noted in the
 * changeset, which starts afresh with every update.
 */
#include "VLGitContributorsUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitContributor.h"
#include "VLGitRepository.h"

#include <QHash>
#include <QPair>

namespace {

using ContributorKey = QPair<QString, QString>; // name, e-mail

// The zero defaults matter: somebody found only among the committers gets 0 authored commits.
struct Counts {
    quint64 authored = 0;
    quint64 committed = 0;
};

} // namespace

VLGitContributorsUpdater::VLGitContributorsUpdater(std::shared_ptr<VLGitRepository> repository,
                                                   QList<ZODivContributionInfo> gitAuthorContributions,
                                                   QList<ZODivContributionInfo> gitCommitterContributions)
    : m_repository(std::move(repository))
    , m_gitAuthorContributions(std::move(gitAuthorContributions))
    , m_gitCommitterContributions(std::move(gitCommitterContributions))
{
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
}

bool VLGitContributorsUpdater::update(ErrorPtr* error)
{
    Q_UNUSED(error)
    m_changeset = VLUpdateChangeset();
    // Without a repository the update succeeds with an empty changeset.
    if (!m_repository)
        return true;
    QHash<ContributorKey, Counts> counts;
    // Adds up rather than assigns, so entries that repeat a name and e-mail are summed: 3 and 2
    // commits give 5.
    for (const ZODivContributionInfo& info : m_gitAuthorContributions)
        counts[{info.name, info.email}].authored += info.numberOfCommits;
    for (const ZODivContributionInfo& info : m_gitCommitterContributions)
        counts[{info.name, info.email}].committed += info.numberOfCommits;

    const auto context = m_repository->managedObjectContext();
    for (const auto& contributor : m_repository->allContributors()) {
        const auto found = counts.find({contributor->name(), contributor->email()});
        // A second record of the same person (left by an older update) goes too.
        if (found == counts.end()) {
            m_changeset.addDeletedObject(*contributor);
            context->deleteObject(contributor);
            continue;
        }
        contributor->setNumberOfAuthoredCommits(found->authored);
        contributor->setNumberOfCommittedCommits(found->committed);
        if (contributor->hasChanges())
            m_changeset.addUpdatedObject(*contributor);
        // Removing the matched entry makes a second record with the same key count as unmatched,
        // and keeps the loop below from inserting this person again.
        counts.erase(found);
    }
    // Only people without a record are left here.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const auto contributor = context->insert<VLGitContributor>();
        contributor->setName(it.key().first);
        contributor->setEmail(it.key().second);
        contributor->setNumberOfAuthoredCommits(it->authored);
        contributor->setNumberOfCommittedCommits(it->committed);
        m_repository->addToMany(QStringLiteral("contributors"), contributor);
        m_changeset.addInsertedObject(*contributor);
    }
    return true;
}
