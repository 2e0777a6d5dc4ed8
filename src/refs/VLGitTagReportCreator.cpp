/*
 * Reports a repository's tags, and supplies the dictionary of common ref keys that the stash
 * report builds on too. Both lists, the tags and a ref's tracked refs, are present even when
 * empty.
 */
#include "VLGitTagReportCreator.h"

#include "VLGitRepository.h"
#include "VLGitTag.h"

#include <QVariantList>

QVariantMap VLGitTagReportCreator::refDictionary(const VLGitRef& ref)
{
    QStringList trackedRefs;
    for (const auto& tracked : ref.allTrackedRefs())
        trackedRefs.append(tracked->fullRefName());
    return {{QStringLiteral("fullRefName"), ref.fullRefName()},
            {QStringLiteral("commitHash"), ref.commitHash()},
            {QStringLiteral("trackedRefs"), trackedRefs}};
}

QVariantMap VLGitTagReportCreator::createReport() const
{
    QVariantList tags;
    for (const auto& tag : repository()->allTags())
        tags.append(refDictionary(*tag));
    return {{QStringLiteral("tags"), tags}};
}
