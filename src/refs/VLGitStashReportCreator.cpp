/*
 * Builds the report of a repository's stashes by extending the dictionary shared by all refs with
 * what only a stash has. A repository without stashes still reports the key, with an empty list.
 */
#include "VLGitStashReportCreator.h"

#include "VLGitRepository.h"
#include "VLGitStash.h"
#include "VLGitTagReportCreator.h"

#include <QVariantList>

QVariantMap VLGitStashReportCreator::createReport() const
{
    QVariantList stashes;
    for (const auto& stash : repository()->allStashesSortedByIndex()) {
        QVariantMap entry = VLGitTagReportCreator::refDictionary(*stash);
        // Merges into the ref's entry. These keys differ from "fullRefName", "commitHash" and
        // "trackedRefs", so none of those is overwritten.
        entry.insert({{QStringLiteral("message"), stash->message()},
                      {QStringLiteral("userMessage"), stash->userMessage()},
                      {QStringLiteral("originBranch"), stash->originBranch()},
                      {QStringLiteral("creationDate"), stash->creationDate().toString(Qt::ISODate)},
                      {QStringLiteral("indexCommitHash"), stash->indexCommitHash()},
                      {QStringLiteral("untrackedCommitHash"), stash->untrackedCommitHash()},
                      {QStringLiteral("originCommitHash"), stash->originCommitHash()}});
        stashes.append(entry);
    }
    return {{QStringLiteral("stashes"), stashes}};
}
