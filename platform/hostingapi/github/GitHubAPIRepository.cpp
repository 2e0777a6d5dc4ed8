/*
 * Decodes the service's JSON for a repository into a GitHubAPIRepository. The form without a cache
 * makes one for a single answer and hands on to the other, which calls itself with the same cache
 * for a fork's parent. A caller with many entries can pass one cache for them all, so that an
 * owner met again is copied, not decoded anew.
 */
#include "GitHubAPIRepository.h"

#include "HostingAPIDates.h"

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return HostingAPIDates::fromISOString(object.value(QLatin1String(key)).toString());
}

} // namespace

std::optional<GitHubAPIRepository> GitHubAPIRepository::fromJSON(const QJsonObject& object)
{
    PageOwners owners;
    return fromJSON(object, owners);
}

std::optional<GitHubAPIRepository> GitHubAPIRepository::fromJSON(const QJsonObject& object,
                                                                 PageOwners& owners)
{
    GitHubAPIRepository repository;
    repository.repositoryID = object.value(QLatin1String("id")).toInteger();
    repository.name = object.value(QLatin1String("name")).toString();
    // A missing or non-numeric ID reads as 0, so this one test covers absent, mistyped and
    // non-positive IDs.
    if (repository.repositoryID <= 0 || repository.name.isEmpty())
        return std::nullopt;
    repository.fullName = object.value(QLatin1String("full_name")).toString();
    repository.userDescription = object.value(QLatin1String("description")).toString();
    repository.cloneURL = QUrl(object.value(QLatin1String("clone_url")).toString());
    repository.htmlURL = QUrl(object.value(QLatin1String("html_url")).toString());
    repository.sshURL = object.value(QLatin1String("ssh_url")).toString();
    repository.pushedDate = date(object, "pushed_at");
    repository.creationDate = date(object, "created_at");
    repository.updatedDate = date(object, "updated_at");
    repository.forks = object.value(QLatin1String("forks_count")).toInteger();
    repository.watchers = object.value(QLatin1String("watchers_count")).toInteger();
    repository.isForked = object.value(QLatin1String("fork")).toBool();
    repository.isPrivate = object.value(QLatin1String("private")).toBool();
    const QJsonObject owner = object.value(QLatin1String("owner")).toObject();
    // An owner without a positive ID is decoded but not cached: under a shared key of 0, unrelated
    // owners would be taken for each other.
    if (const qint64 ownerID = owner.value(QLatin1String("id")).toInteger(); ownerID > 0) {
        const auto found = owners.constFind(ownerID);
        // An empty result is cached too, so an owner that doesn't decode isn't tried again.
        repository.owner =
            found != owners.constEnd() ? *found : *owners.insert(ownerID, GitHubAPIAccount::fromJSON(owner));
    } else {
        repository.owner = GitHubAPIAccount::fromJSON(owner);
    }
    // A parent that doesn't decode leaves the pointer null; the fork itself is still returned.
    if (const QJsonValue parent = object.value(QLatin1String("parent")); parent.isObject())
        if (auto decoded = fromJSON(parent.toObject(), owners))
            repository.parent = std::make_shared<const GitHubAPIRepository>(std::move(*decoded));
    return repository;
}
