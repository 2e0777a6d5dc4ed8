#include "BeanstalkAPIRepository.h"

#include "BeanstalkAPIClient.h"

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return BeanstalkAPIClient::dateFromString(object.value(QLatin1String(key)).toString());
}

} // namespace

std::optional<BeanstalkAPIRepository> BeanstalkAPIRepository::fromJSON(const QJsonObject& object)
{
    const QJsonObject fields = object.value(QLatin1String("repository")).toObject();
    BeanstalkAPIRepository repository;
    repository.repositoryID = fields.value(QLatin1String("id")).toInteger();
    repository.name = fields.value(QLatin1String("name")).toString();
    if (repository.repositoryID <= 0 || repository.name.isEmpty())
        return std::nullopt;
    repository.title = fields.value(QLatin1String("title")).toString();
    repository.isSubversion = fields.value(QLatin1String("vcs")).toString() == QLatin1String("subversion");
    repository.httpURL = QUrl(fields.value(QLatin1String("repository_url_https")).toString());
    repository.sshURL = fields.value(QLatin1String("repository_url")).toString();
    repository.creationDate = date(fields, "created_at");
    repository.updatedDate = date(fields, "last_commit_at");
    if (!repository.updatedDate.isValid())
        repository.updatedDate = date(fields, "updated_at");
    return repository;
}
