/*
 * Decodes one repository object, where the UUID and the name decide whether there is a result at
 * all. The other keys fall back to empty values, false or an invalid date when they are missing or
 * of another type. The owner is read by BitbucketAPIUser and a parent by the same function again,
 * so nested parents are followed as deep as the JSON goes.
 */
#include "BitbucketAPIRepository.h"

#include "HostingAPIDates.h"

#include <QJsonArray>

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return HostingAPIDates::fromISOString(object.value(QLatin1String(key)).toString());
}

} // namespace

std::optional<BitbucketAPIRepository> BitbucketAPIRepository::fromJSON(const QJsonObject& object)
{
    BitbucketAPIRepository repository;
    repository.repositoryID = object.value(QLatin1String("uuid")).toString();
    repository.name = object.value(QLatin1String("name")).toString();
    if (repository.repositoryID.isEmpty() || repository.name.isEmpty())
        return std::nullopt;
    repository.slug = object.value(QLatin1String("slug")).toString();
    repository.fullName = object.value(QLatin1String("full_name")).toString();
    repository.userDescription = object.value(QLatin1String("description")).toString();
    repository.isPrivate = object.value(QLatin1String("is_private")).toBool();
    repository.creationDate = date(object, "created_on");
    repository.updatedDate = date(object, "updated_on");
    const QJsonObject links = object.value(QLatin1String("links")).toObject();
    repository.htmlURL =
        QUrl(links.value(QLatin1String("html")).toObject().value(QLatin1String("href")).toString());
    // The clone addresses come as a list told apart by name: other names are skipped, and the last
    // of two entries with the same name wins.
    for (const QJsonValue& clone : links.value(QLatin1String("clone")).toArray()) {
        const QJsonObject entry = clone.toObject();
        const QString href = entry.value(QLatin1String("href")).toString();
        if (entry.value(QLatin1String("name")).toString() == QLatin1String("https"))
            repository.httpURL = QUrl(href);
        else if (entry.value(QLatin1String("name")).toString() == QLatin1String("ssh"))
            repository.sshURL = href;
    }
    repository.owner = BitbucketAPIUser::fromJSON(object.value(QLatin1String("owner")).toObject());
    // A parent that lacks its UUID or name is dropped without failing the repository, and
    // isForked() then answers false. The pointer is needed since a struct cannot hold itself by
    // value.
    if (const QJsonValue parent = object.value(QLatin1String("parent")); parent.isObject())
        if (auto decoded = fromJSON(parent.toObject()))
            repository.parent = std::make_shared<const BitbucketAPIRepository>(std::move(*decoded));
    return repository;
}
