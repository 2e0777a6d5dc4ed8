/*
 * Gathers the dictionary of each submodule record under one key, which stays present with an empty
 * list when there are no records.
 */
#include "VLGitSubmoduleReportCreator.h"

#include "VLGitRepository.h"
#include "VLGitSubmodule.h"

#include <QVariantList>

QVariantMap VLGitSubmoduleReportCreator::createReport() const
{
    QVariantList submodules;
    for (const auto& submodule : repository()->allSubmodules())
        submodules.append(submodule->dictionaryRepresentation());
    return {{QStringLiteral("submodules"), submodules}};
}
