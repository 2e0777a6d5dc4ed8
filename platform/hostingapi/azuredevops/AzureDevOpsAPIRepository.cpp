#include "AzureDevOpsAPIRepository.h"

std::optional<AzureDevOpsAPIRepository> AzureDevOpsAPIRepository::fromJSON(const QJsonObject& object)
{
    AzureDevOpsAPIRepository repository;
    repository.repositoryID = object.value(QLatin1String("id")).toString();
    repository.name = object.value(QLatin1String("name")).toString();
    if (repository.repositoryID.isEmpty() || repository.name.isEmpty())
        return std::nullopt;
    repository.remoteURL = QUrl(object.value(QLatin1String("remoteUrl")).toString());
    repository.sshURL = object.value(QLatin1String("sshUrl")).toString();
    repository.webURL = QUrl(object.value(QLatin1String("webUrl")).toString());
    repository.project = AzureDevOpsAPIProject::fromJSON(object.value(QLatin1String("project")).toObject());
    return repository;
}
