#include "GitLabAPIProject.h"

#include "HostingAPIDates.h"

namespace {

QDateTime date(const QJsonObject& object, const char* key)
{
    return HostingAPIDates::fromISOString(object.value(QLatin1String(key)).toString());
}

// The owner of that ID decoded before on the page, else decoded now; one without an ID is not kept.
template <class Owner>
std::optional<Owner> sharedOwner(const QJsonObject& object, QHash<qint64, std::optional<Owner>>& decoded)
{
    const qint64 id = object.value(QLatin1String("id")).toInteger();
    if (id <= 0)
        return Owner::fromJSON(object);
    const auto found = decoded.constFind(id);
    if (found != decoded.constEnd())
        return *found;
    return *decoded.insert(id, Owner::fromJSON(object));
}

} // namespace

std::optional<GitLabAPIProject> GitLabAPIProject::fromJSON(const QJsonObject& object)
{
    PageOwners owners;
    return fromJSON(object, owners);
}

std::optional<GitLabAPIProject> GitLabAPIProject::fromJSON(const QJsonObject& object, PageOwners& owners)
{
    GitLabAPIProject project;
    project.projectID = object.value(QLatin1String("id")).toInteger();
    project.name = object.value(QLatin1String("path")).toString();
    if (project.projectID <= 0 || project.name.isEmpty())
        return std::nullopt;
    project.title = object.value(QLatin1String("name")).toString();
    project.pathWithNamespace = object.value(QLatin1String("path_with_namespace")).toString();
    project.userDescription = object.value(QLatin1String("description")).toString();
    const QString visibility = object.value(QLatin1String("visibility")).toString();
    project.visibility = visibility == QLatin1String("public")     ? Visibility::Public
                         : visibility == QLatin1String("internal") ? Visibility::Internal
                         : visibility == QLatin1String("private")  ? Visibility::Private
                                                                   : Visibility::Unknown;
    project.isPublic = object.value(QLatin1String("public")).toBool();
    project.webURLString = object.value(QLatin1String("web_url")).toString();
    project.httpURLString = object.value(QLatin1String("http_url_to_repo")).toString();
    project.sshURL = object.value(QLatin1String("ssh_url_to_repo")).toString();
    project.creationDate = date(object, "created_at");
    project.lastActivityDate = date(object, "last_activity_at");
    project.forks = object.value(QLatin1String("forks_count")).toInteger();
    project.stars = object.value(QLatin1String("star_count")).toInteger();
    if (const QJsonValue owner = object.value(QLatin1String("owner")); owner.isObject())
        project.owner = sharedOwner(owner.toObject(), owners.users);
    const QJsonObject space = object.value(QLatin1String("namespace")).toObject();
    if (space.value(QLatin1String("kind")).toString() == QLatin1String("group"))
        project.group = sharedOwner(space, owners.groups);
    if (const QJsonValue parent = object.value(QLatin1String("forked_from_project")); parent.isObject())
        if (auto decoded = fromJSON(parent.toObject(), owners))
            project.parent = std::make_shared<const GitLabAPIProject>(std::move(*decoded));
    return project;
}
