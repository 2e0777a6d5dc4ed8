#include "GitLabAPIProject.h"

#include <gtest/gtest.h>

namespace {

constexpr char UserSpace[] = R"({"id": 7, "name": "Ada", "path": "ada", "kind": "user", "full_path": "ada"})";
constexpr char GroupSpace[] =
    R"({"id": 100, "name": "Tools", "path": "tools", "kind": "group", "full_path": "org/tools", "parent_id": 90,)"
    R"( "web_url": "https://gitlab.example.test/groups/org/tools"})";
constexpr char Owner[] =
    R"({"id": 7, "username": "ada", "name": "Ada Lovelace", "avatar_url": null, "web_url": "https://gitlab.example.test/ada"})";

QByteArray page()
{
    const QByteArray user = UserSpace, group = GroupSpace, owner = Owner;
    return QByteArray("[") +
           // A personal project, every field the client reads, and some it does not.
           R"({"id": 1, "path": "one", "name": "One", "path_with_namespace": "ada/one", "description": "",)"
           R"( "visibility": "private", "public": false, "web_url": "https://gitlab.example.test/ada/one",)"
           R"( "http_url_to_repo": "https://gitlab.example.test/ada/one.git",)"
           R"( "ssh_url_to_repo": "git@gitlab.example.test:ada/one.git", "created_at": "2024-01-02T03:04:05.000Z",)"
           R"( "last_activity_at": "2024-03-04T05:06:07.000Z", "forks_count": 2, "star_count": 5,)"
           R"( "permissions": {"project_access": {"access_level": 40}}, "tag_list": ["a", "b"], "owner": )" +
           owner + R"(, "namespace": )" + user +
           "}, "
           // A group's fork of it, without a description; the origin names its own namespace.
           R"({"id": 2, "path": "two", "name": "Two", "description": null, "visibility": "internal",)"
           R"( "namespace": )" +
           group +
           R"(, "forked_from_project": {"id": 1, "path": "one", "web_url": "https://gitlab.example.test/ada/one",)"
           R"( "namespace": )" +
           user +
           "}}, "
           // No project: not an object, no ID, no path.
           R"(5, "x", {"path": "nameless"}, {"id": 3}, )"
           // Visibility by the old flag alone; owner and namespace of the wrong kinds.
           R"({"id": 4, "path": "four", "public": true, "owner": null, "namespace": "ada", "forks_count": "9",)"
           R"( "forked_from_project": [1]}, )"
           // The group again, in the same words; a name given twice counts once, the last time.
           R"({"id": 5, "path": "five", "path": "fifth", "namespace": )" +
           group + R"(, "star_count": 1.0})" + "]";
}

} // namespace

// A page's projects as the sync reads them: fields, owners and groups, forks' origins; entries that
// are no project are left out, values of the wrong kind read as missing.
TEST(GitLabAPIProject, readsAPageOfProjectsWithTheirOwnersGroupsAndOrigins)
{
    const std::optional<QList<GitLabAPIProject>> projects = GitLabAPIProject::listFromJSON(page());
    ASSERT_TRUE(projects);
    ASSERT_EQ(projects->size(), 4);

    const GitLabAPIProject& one = projects->at(0);
    EXPECT_EQ(one.projectID, 1);
    EXPECT_EQ(one.name, QStringLiteral("one"));
    EXPECT_EQ(one.title, QStringLiteral("One"));
    EXPECT_EQ(one.pathWithNamespace, QStringLiteral("ada/one"));
    EXPECT_TRUE(one.userDescription.isEmpty());
    EXPECT_FALSE(one.userDescription.isNull());
    EXPECT_EQ(one.visibility, GitLabAPIProject::Visibility::Private);
    EXPECT_FALSE(one.isPublic);
    EXPECT_EQ(one.webURLString, QStringLiteral("https://gitlab.example.test/ada/one"));
    EXPECT_EQ(one.httpURLString, QStringLiteral("https://gitlab.example.test/ada/one.git"));
    EXPECT_EQ(one.sshURL, QStringLiteral("git@gitlab.example.test:ada/one.git"));
    EXPECT_EQ(one.creationDate, QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC));
    EXPECT_EQ(one.lastActivityDate, QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7), Qt::UTC));
    EXPECT_EQ(one.forks, 2);
    EXPECT_EQ(one.stars, 5);
    ASSERT_TRUE(one.owner);
    EXPECT_EQ(one.owner->userID, 7);
    EXPECT_EQ(one.owner->username, QStringLiteral("ada"));
    EXPECT_EQ(one.owner->fullName, QStringLiteral("Ada Lovelace"));
    EXPECT_FALSE(one.group);
    EXPECT_FALSE(one.parent);

    const GitLabAPIProject& two = projects->at(1);
    EXPECT_TRUE(two.userDescription.isNull());
    EXPECT_EQ(two.visibility, GitLabAPIProject::Visibility::Internal);
    EXPECT_FALSE(two.owner);
    ASSERT_TRUE(two.group);
    EXPECT_EQ(two.group->groupID, 100);
    EXPECT_EQ(two.group->parentID, 90);
    EXPECT_EQ(two.group->fullPath, QStringLiteral("org/tools"));
    EXPECT_EQ(two.group->webURL, QUrl(QStringLiteral("https://gitlab.example.test/groups/org/tools")));
    ASSERT_TRUE(two.parent);
    EXPECT_EQ(two.parent->projectID, 1);
    EXPECT_EQ(two.parent->webURLString, QStringLiteral("https://gitlab.example.test/ada/one"));
    EXPECT_FALSE(two.parent->group);

    const GitLabAPIProject& four = projects->at(2);
    EXPECT_EQ(four.projectID, 4);
    EXPECT_EQ(four.visibility, GitLabAPIProject::Visibility::Unknown);
    EXPECT_TRUE(four.isPublic);
    EXPECT_FALSE(four.owner);
    EXPECT_FALSE(four.group);
    EXPECT_FALSE(four.parent);
    EXPECT_EQ(four.forks, 0);
    EXPECT_TRUE(four.title.isNull());
    EXPECT_FALSE(four.creationDate.isValid());

    const GitLabAPIProject& five = projects->at(3);
    EXPECT_EQ(five.name, QStringLiteral("fifth"));
    EXPECT_EQ(five.stars, 1);
    ASSERT_TRUE(five.group);
    EXPECT_EQ(five.group->groupID, 100);
    EXPECT_EQ(five.group->name, QStringLiteral("Tools"));
}

// What is no page of projects, or no JSON, is refused whole; one project's answer is read the
// same way.
TEST(GitLabAPIProject, refusesAnswersThatAreNoListOfProjects)
{
    for (const QByteArray& answer :
         {QByteArray(), QByteArray("{}"), QByteArray(R"({"id": 1, "path": "one"})"),
          QByteArray("[{\"id\": 1, \"path\": \"one\"}"), QByteArray("[] []"),
          QByteArray("[{\"id\": 1, \"path\": \"o\xC3\"}]")})
        EXPECT_FALSE(GitLabAPIProject::listFromJSON(answer)) << answer.toStdString();
    EXPECT_EQ(GitLabAPIProject::listFromJSON(" [ ] ")->size(), 0);

    const auto one = GitLabAPIProject::fromJSON(
        QByteArrayView(R"({"id": 1, "path": "one", "namespace": )" + QByteArray(GroupSpace) + "}"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->group->groupID, 100);
    for (const QByteArray& answer : {QByteArray(R"([{"id": 1, "path": "one"}])"), QByteArray(R"({"id": 1})"),
                                     QByteArray(R"({"id": 1, "path": "one"} x)")})
        EXPECT_FALSE(GitLabAPIProject::fromJSON(answer)) << answer.toStdString();
}
