/*
 * Decodes users and projects into one type, from parsed JSON objects or, for a page of users,
 * straight from the text. The text route goes from usersOfPage through userOfText to selfLink, all
 * moving one shared reader forward, so each must leave it where its caller can go on. Both routes
 * must accept the same users and give them the same fields.
 */
#include "StashAPIUser.h"

#include "JSONReader.h"

#include <QJsonArray>

namespace {

// "links": {"self": [{"href": "…"}]}
QString selfLink(const QJsonObject& object)
{
    return object.value(QLatin1String("links"))
        .toObject()
        .value(QLatin1String("self"))
        .toArray()
        .at(0)
        .toObject()
        .value(QLatin1String("href"))
        .toString();
}

// The same from the text of the "links" value the reader stands at. Each name given twice counts the
// last time, as in a document.
QString selfLink(JSONReader& reader)
{
    QString link;
    if (!reader.enterObject())
        return link;
    while (reader.nextMember()) {
        if (reader.name() != "self")
            continue;
        // A second "self" starts afresh: when it is an empty array, the link of the first must not
        // survive.
        link.clear();
        if (!reader.enterArray() || !reader.nextElement())
            continue;
        // Only the first element is searched for an address, as at(0) does for a document.
        if (reader.enterObject())
            while (reader.nextMember())
                if (reader.name() == "href")
                    link = reader.readString();
        // Walks past the remaining elements, so the reader has left the array before the next
        // member is asked for.
        while (reader.nextElement()) {
        }
    }
    return link;
}

// The user of the object the reader stands at, as fromJSON reads it from a document.
std::optional<StashAPIUser> userOfText(JSONReader& reader)
{
    if (!reader.enterObject())
        return std::nullopt;
    StashAPIUser user;
    while (reader.nextMember()) {
        const QByteArrayView key = reader.name();
        if (key == "id")
            user.userID = reader.readInteger();
        else if (key == "name")
            user.username = reader.readString();
        else if (key == "slug")
            user.slug = reader.readString();
        else if (key == "displayName")
            user.displayName = reader.readString();
        else if (key == "emailAddress")
            user.email = reader.readString();
        else if (key == "links")
            user.htmlURL = selfLink(reader);
    }
    // Checked after the last member, since fields come in any order and a repeated one may still
    // change the ID or name.
    if (user.userID <= 0 || user.username.isEmpty())
        return std::nullopt;
    return user;
}

} // namespace

std::optional<QList<StashAPIUser>> StashAPIUser::usersOfPage(QByteArrayView page)
{
    JSONReader reader(page);
    if (!reader.enterObject())
        return std::nullopt;
    std::optional<QList<StashAPIUser>> users;
    while (reader.nextMember()) {
        if (reader.name() != "values")
            continue;
        // Drops the list of an earlier "values", so a later one that is no array gives none.
        users.reset();
        if (!reader.enterArray())
            continue;
        // From here an empty array counts as an empty list instead of none.
        users.emplace();
        while (reader.nextElement())
            if (std::optional<StashAPIUser> user = userOfText(reader))
                users->append(std::move(*user));
    }
    // Text cut short or followed by more, such as {"values": []} [], gives none even if users were
    // already read.
    if (!reader.atEnd())
        return std::nullopt;
    return users;
}

std::optional<StashAPIUser> StashAPIUser::fromJSON(const QJsonObject& object)
{
    StashAPIUser user;
    user.userID = object.value(QLatin1String("id")).toInteger();
    user.username = object.value(QLatin1String("name")).toString();
    // An ID of the wrong kind reads as 0 and is refused. userOfText applies the same condition,
    // and the two must change together.
    if (user.userID <= 0 || user.username.isEmpty())
        return std::nullopt;
    user.slug = object.value(QLatin1String("slug")).toString();
    user.displayName = object.value(QLatin1String("displayName")).toString();
    user.email = object.value(QLatin1String("emailAddress")).toString();
    user.htmlURL = selfLink(object);
    return user;
}

std::optional<StashAPIUser> StashAPIUser::fromProjectJSON(const QJsonObject& object)
{
    StashAPIUser project;
    project.userID = object.value(QLatin1String("id")).toInteger();
    project.key = object.value(QLatin1String("key")).toString();
    if (project.userID <= 0 || project.key.isEmpty())
        return std::nullopt;
    project.username = object.value(QLatin1String("name")).toString();
    // A project has one name, used for both fields; slug and email stay empty.
    project.displayName = project.username;
    project.htmlURL = selfLink(object);
    project.isProject = true;
    return project;
}
