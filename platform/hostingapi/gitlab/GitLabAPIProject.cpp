/*
 * Reads projects from the answer's text in one forward pass, without building a document of the
 * whole. The two forms that take text each set up a reader and a cache of owners, then run the
 * reader form on a single object or on each element of an array. That form calls itself for a
 * fork's parent, on the same reader and cache. Owners and namespaces are cached by their exact
 * JSON text, so equal text is decoded once.
 */
#include "GitLabAPIProject.h"

#include "HostingAPIDates.h"

#include <QJsonDocument>

namespace {

// The owner that text decoded to before on the page, else decoded now: an owner's object is small
// and met once a page or so, so it is read into a document of its own.
template <class Owner, class Decode>
std::optional<Owner> sharedOwner(QByteArrayView text, QHash<QByteArray, std::optional<Owner>>& decoded,
                                 const Decode& decode)
{
    // Borrows the answer's bytes, so a lookup copies nothing; the key is good only while that text
    // lives.
    const QByteArray key = QByteArray::fromRawData(text.data(), text.size());
    if (const auto found = decoded.constFind(key); found != decoded.constEnd())
        return *found;
    // The cache gets a copy of the text as its key, since a borrowed one would dangle if the cache
    // outlived the answer. An empty result is stored as well.
    return *decoded.insert(text.toByteArray(), decode(QJsonDocument::fromJson(key).object()));
}

} // namespace

std::optional<GitLabAPIProject> GitLabAPIProject::fromJSON(JSONReader& reader, PageOwners& owners)
{
    // A value that is no object must still be consumed, or the list's loop couldn't go on to the
    // next element.
    if (!reader.enterObject()) {
        reader.skipValue();
        return std::nullopt;
    }
    GitLabAPIProject project;
    QString visibility;
    // Each key as a document takes it: the last of a name that comes twice.
    while (reader.nextMember()) {
        // Keys without a branch, and values of the wrong type further down, are left unread; the
        // loop relies on nextMember to pass over them.
        const QByteArrayView key = reader.name();
        if (key == "id") {
            project.projectID = reader.readInteger();
        } else if (key == "path") {
            project.name = reader.readString();
        } else if (key == "name") {
            project.title = reader.readString();
        } else if (key == "path_with_namespace") {
            project.pathWithNamespace = reader.readString();
        } else if (key == "description") {
            project.userDescription = reader.readString();
        } else if (key == "visibility") {
            visibility = reader.readString();
        } else if (key == "public") {
            project.isPublic = reader.readBool();
        } else if (key == "web_url") {
            project.webURLString = reader.readString();
        } else if (key == "http_url_to_repo") {
            project.httpURLString = reader.readString();
        } else if (key == "ssh_url_to_repo") {
            project.sshURL = reader.readString();
        } else if (key == "created_at") {
            project.creationDate = HostingAPIDates::fromISOString(reader.readString());
        } else if (key == "last_activity_at") {
            project.lastActivityDate = HostingAPIDates::fromISOString(reader.readString());
        } else if (key == "forks_count") {
            project.forks = reader.readInteger();
        } else if (key == "star_count") {
            project.stars = reader.readInteger();
        } else if (key == "owner") {
            // Cleared first, so that a repeated key replaces the earlier value even when the later
            // one is null.
            project.owner.reset();
            if (reader.type() == JSONReader::Type::Object)
                project.owner = sharedOwner(reader.skipValue(), owners.users, [](const QJsonObject& owner) {
                    return GitLabAPIUser::fromJSON(owner);
                });
        } else if (key == "namespace") {
            project.group.reset();
            if (reader.type() == JSONReader::Type::Object)
                project.group = sharedOwner(reader.skipValue(), owners.groups,
                                            [](const QJsonObject& space) -> std::optional<GitLabAPIGroup> {
                                                // A user's personal namespace has an ID as well and
                                                // would otherwise read as a group.
                                                if (space.value(QLatin1String("kind")).toString() !=
                                                    QLatin1String("group"))
                                                    return std::nullopt;
                                                return GitLabAPIGroup::fromJSON(space);
                                            });
        } else if (key == "forked_from_project") {
            project.parent.reset();
            // The nested call consumes the parent's object from the same reader. A parent without
            // an ID or path is dropped and the fork kept.
            if (reader.type() == JSONReader::Type::Object)
                if (auto parent = fromJSON(reader, owners))
                    project.parent = std::make_shared<const GitLabAPIProject>(std::move(*parent));
        }
    }
    // Checked after the loop, because broken text ends it just as the closing brace does. The ID
    // and path can come anywhere in the object, so they can't be tested earlier.
    if (reader.hasError() || project.projectID <= 0 || project.name.isEmpty())
        return std::nullopt;
    // Mapped once the last "visibility" is known; a missing or unfamiliar word gives Unknown.
    project.visibility = visibility == QLatin1String("public")     ? Visibility::Public
                         : visibility == QLatin1String("internal") ? Visibility::Internal
                         : visibility == QLatin1String("private")  ? Visibility::Private
                                                                   : Visibility::Unknown;
    return project;
}

std::optional<GitLabAPIProject> GitLabAPIProject::fromJSON(QByteArrayView answer)
{
    JSONReader reader(answer);
    PageOwners owners;
    std::optional<GitLabAPIProject> project = fromJSON(reader, owners);
    // The answer must hold nothing but the one object: a second value after it, as in {…} {},
    // gives none.
    return reader.atEnd() ? project : std::nullopt;
}

std::optional<QList<GitLabAPIProject>> GitLabAPIProject::listFromJSON(QByteArrayView answer)
{
    JSONReader reader(answer);
    if (!reader.enterArray())
        return std::nullopt;
    QList<GitLabAPIProject> projects;
    // Shared by the whole page: a hundred projects with the same namespace text decode that group
    // once.
    PageOwners owners;
    // An element that gives no project is left out without failing the list.
    while (reader.nextElement())
        if (auto project = fromJSON(reader, owners))
            projects.append(std::move(*project));
    // Broken or trailing text refuses the whole list, so a cut-off answer isn't taken for a short
    // page.
    if (!reader.atEnd())
        return std::nullopt;
    return projects;
}
