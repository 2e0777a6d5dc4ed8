/*
 * Wraps the repository's own dictionary in a one-entry map under "repository".
 */
#include "VLGitRepositoryReportCreator.h"

#include "VLGitRepository.h"

QVariantMap VLGitRepositoryReportCreator::createReport() const
{
    return {{QStringLiteral("repository"), repository()->dictionaryRepresentation()}};
}
