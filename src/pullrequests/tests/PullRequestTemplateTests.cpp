/*
 * Checks template lookup against real files on disk. A table drives one loop: each row's files are
 * written into a temporary directory, the lookup runs on that directory for the row's service, and
 * the text returned is compared with the expected one. The symbolic link case follows separately,
 * since it needs a target outside the tree.
 */
#include "VLPullRequestTemplate.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns void because the ASSERT macros need it; a failed one leaves this helper, not the calling
// test. The bytes are flushed when the QFile is destroyed on return, so the lookup can read them.
void write(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// Each service's places, first match winning in the service's order, names in any case; a link,
// a file too long or one of another service's places gives none.
TEST(PullRequestTemplate, isReadFromTheFirstOfTheServicesPlaces)
{
    using Type = VLServiceType;
    const struct {
        Type type;
        QList<std::pair<const char*, QByteArray>> files;
        // UTF-8, matching what toStdString() yields; "" means no template is taken.
        const char* expected;
    } rows[] = {
        {Type::GitHub,
         {{".github/PULL_REQUEST_TEMPLATE.md", "hub"}, {"pull_request_template.md", "top"}},
         "hub"},
        {Type::GitHubEnterprise, {{"docs/pull_request_template", "docs"}}, "docs"},
        {Type::GitHub, {{"pull_request_template.txt", "Zürich ✓"}}, "Zürich ✓"},
        {Type::AzureDevOps,
         {{".vsts/pull_request_template.md", "vsts"}, {"docs/pull_request_template.md", "d"}},
         "vsts"},
        {Type::AzureDevOps, {{"pull_request_template", "no extension"}}, ""},
        {Type::GitLabCEEE, {{".gitlab/merge_request_templates/Default.md", "lab"}}, "lab"},
        {Type::GitLab, {{".github/pull_request_template.md", "hub"}}, ""},
        {Type::Bitbucket, {{"pull_request_template.md", "top"}}, ""},
        {Type::GitHub,
         {{".github/pull_request_template.md", QByteArray(VLPullRequestTemplate::MaximumSize + 1, 'x')}},
         ""},
    };
    for (const auto& row : rows) {
        // A fresh directory per row keeps one row's files from satisfying the next.
        QTemporaryDir tree;
        for (const auto& [path, bytes] : row.files)
            write(tree.filePath(QString::fromUtf8(path)), bytes);
        // Names the row in a failure by its first path, so a row needs at least one file.
        SCOPED_TRACE(row.files.first().first);
        EXPECT_EQ(VLPullRequestTemplate::templateTextInWorkingTree(tree.path(), row.type).toStdString(),
                  row.expected);
    }
    QTemporaryDir outside;
    QTemporaryDir tree;
    write(outside.filePath(QStringLiteral("secret.txt")), "secret");
    ASSERT_TRUE(QDir().mkpath(tree.filePath(QStringLiteral(".github"))));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.txt")),
                            tree.filePath(QStringLiteral(".github/pull_request_template.md"))));
    // QString's == treats null and empty alike, so either result passes.
    EXPECT_EQ(VLPullRequestTemplate::templateTextInWorkingTree(tree.path(), Type::GitHub), QString());
}
