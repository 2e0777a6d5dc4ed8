/*
 * Decodes a server's JSON description of a repository into a value, with its addresses, its owner
 * and, for a fork, the repository it came from. Only the ID and the slug are required; other
 * fields fall back to empty values when missing.
 */
#include "StashAPIRepository.h"

#include <QJsonArray>

std::optional<StashAPIRepository> StashAPIRepository::fromJSON(const QJsonObject& object)
{
    StashAPIRepository repository;
    repository.repositoryID = object.value(QLatin1String("id")).toInteger();
    repository.slug = object.value(QLatin1String("slug")).toString();
    // toInteger gives 0 for a value of the wrong kind, so an ID in quotes, "12", is refused like a
    // missing one.
    if (repository.repositoryID <= 0 || repository.slug.isEmpty())
        return std::nullopt;
    repository.name = object.value(QLatin1String("name")).toString();
    repository.isPublic = object.value(QLatin1String("public")).toBool();
    const QJsonObject links = object.value(QLatin1String("links")).toObject();
    // at(0) of an empty array is an undefined value, and the conversions after it pass that on as
    // an empty string, so a repository without a self link gets an empty URL.
    repository.htmlURL = QUrl(links.value(QLatin1String("self"))
                                  .toArray()
                                  .at(0)
                                  .toObject()
                                  .value(QLatin1String("href"))
                                  .toString());
    // Entries are told apart by name, not position; other names are ignored, and the last of two
    // with the same name counts.
    for (const QJsonValue& clone : links.value(QLatin1String("clone")).toArray()) {
        const QJsonObject entry = clone.toObject();
        const QString name = entry.value(QLatin1String("name")).toString();
        const QString href = entry.value(QLatin1String("href")).toString();
        if (name == QLatin1String("http"))
            repository.httpURL = QUrl(href);
        else if (name == QLatin1String("ssh"))
            repository.sshURL = href;
    }
    const QJsonObject project = object.value(QLatin1String("project")).toObject();
    // Either decoder may give nullopt; the repository is then returned without an owner.
    if (project.value(QLatin1String("type")).toString() == QLatin1String("PERSONAL"))
        repository.owner = StashAPIUser::fromJSON(project.value(QLatin1String("owner")).toObject());
    else
        repository.owner = StashAPIUser::fromProjectJSON(project);
    // The origin goes through this same function, so its own origin is followed too. One that
    // doesn't decode leaves the pointer null, and isForked() then says false.
    if (const QJsonValue origin = object.value(QLatin1String("origin")); origin.isObject())
        if (auto decoded = fromJSON(origin.toObject()))
            repository.origin = std::make_shared<const StashAPIRepository>(std::move(*decoded));
    return repository;
}
