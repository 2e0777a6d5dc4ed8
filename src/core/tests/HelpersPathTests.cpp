/*
 * Checks the path functions of VLGitPathHelpers on plain strings, without creating any files. Each
 * larger test walks a table of inputs and expected results and streams the path into the failure
 * message, so a broken row can be found by its text. Together the tables fix the rules for
 * separators, dot segments, letter case and the boundary between a folder and a sibling whose name
 * begins the same way.
 */
#include "VLGitPathHelpers.h"

#include <gtest/gtest.h>

using P = VLGitPathHelpers;

TEST(VLGitPathHelpers, normalizedPathCollapsesSeparatorsAndKeepsDots)
{
    // Only separators change here: doubled and trailing ones go, while a lone root survives. Dot
    // segments come back untouched, unlike in relativePathToPath, which turns "/repo/a/../b" under
    // "/repo" into "b".
    const std::pair<QString, QString> cases[] = {
        {"/a//b/", "/a/b"},         {"a/b/", "a/b"}, {"/", "/"}, {"///", "/"}, {"", ""}, {"a", "a"},
        {"/a/./../b", "/a/./../b"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(P::normalizedPath(path), expected) << path.toStdString();
}

TEST(VLGitPathHelpers, relativePathToPath)
{
    struct Case {
        QString path;
        QString base;
        bool caseInsensitive;
        std::optional<QString> expected;
    };
    // No value comes back when the path equals the base, lies outside it, or when either side is
    // relative. Dots are resolved before comparing, so "/repo/../etc/passwd" counts as
    // "/etc/passwd" and fails. A case-insensitive match still returns the path's own spelling,
    // "Dir/File".
    const Case cases[] = {
        {"/repo/dir/file", "/repo/", false, QString("dir/file")},
        {"/repo//dir/file/", "/repo", false, QString("dir/file")},
        {"/repo", "/repo", false, std::nullopt},
        {"/repo/", "/repo", false, std::nullopt},
        {"repo/x", "/repo", false, std::nullopt},
        {"/repo/x", "repo", false, std::nullopt},
        {"/Repo/Dir/File", "/repo", true, QString("Dir/File")},
        {"/Repo/Dir/File", "/repo", false, std::nullopt},
        {"/repo2/file", "/repo", false, std::nullopt},
        {"/repo/../etc/passwd", "/repo", false, std::nullopt},
        {"/repo/a/../b", "/repo", false, QString("b")},
        {"/other/../repo/x", "/repo", false, QString("x")},
        {"/a/b", "/", false, QString("a/b")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::relativePathToPath(c.path, c.base, c.caseInsensitive), c.expected)
            << c.path.toStdString() << " in " << c.base.toStdString();
}

TEST(VLGitPathHelpers, isDescendantOfPath)
{
    struct Case {
        QString path;
        QString ancestor;
        bool caseInsensitive;
        bool expected;
    };
    // A path is not its own descendant, with the root as the one exception: "/" under "/" is true.
    // Matching goes by whole segments, so "/repo2" is not under "/repo". Dots in the ancestor are
    // resolved too, which makes "/repo/sub/.." stand for "/repo".
    const Case cases[] = {
        {"/a/b", "/a", false, true},
        {"/a/b", "/a/", false, true},
        {"/a/b/", "/a//", false, true},
        {"/a/b", "/a/b", false, false},
        {"/a/b/", "/a/b", false, false},
        {"/ab", "/a", false, false},
        {"/repo2", "/repo", false, false},
        {"/repo2/file", "/repo", false, false},
        {"/", "/", false, true},
        {"/x", "/", false, true},
        {"/repo/../x", "/repo", false, false},
        {"/repo/./x", "/repo", false, true},
        {"/repo/sub/..", "/repo", false, false},
        {"/elsewhere/../repo/x", "/repo", false, true},
        {"/repo/x", "/repo/sub/..", false, true},
        {"/A/b", "/a", true, true},
        {"/A/b", "/a", false, false},
        {"a/b", "/a", false, false},
        {"/a/b", "a", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(P::isDescendantOfPath(c.path, c.ancestor, c.caseInsensitive), c.expected)
            << c.path.toStdString() << " in " << c.ancestor.toStdString();
}

TEST(VLGitPathHelpers, isDescendantOfPaths)
{
    // One matching ancestor is enough, an empty list matches nothing, and an equal path does not
    // count.
    EXPECT_FALSE(P::isDescendantOfPaths("/a/b", {}));
    EXPECT_TRUE(P::isDescendantOfPaths("/a/b", {"/x", "/a"}));
    EXPECT_FALSE(P::isDescendantOfPaths("/a/b", {"/x", "/a/b"}));
    EXPECT_TRUE(P::isDescendantOfPaths("/A/b", {"/x", "/a"}, true));
}

TEST(VLGitPathHelpers, absolutePathWithRepositoryPath)
{
    // The input must be relative and not empty, yet "." is accepted and yields the repository
    // itself. Leaving the repository is judged after resolving dots: "a/../b" stays inside, while
    // "dir/../../outside" ends up at "/outside" and gives no value.
    const std::tuple<QString, QString, std::optional<QString>> cases[] = {
        {"dir/file/", "/repo/", QString("/repo/dir/file")},
        {"file", "/repo", QString("/repo/file")},
        {"a/../b", "/repo", QString("/repo/b")},
        {".", "/repo", QString("/repo")},
        {"/abs", "/repo", std::nullopt},
        {"file", "repo", std::nullopt},
        {"", "/repo", std::nullopt},
        {"../outside", "/repo", std::nullopt},
        {"dir/../../outside", "/repo", std::nullopt},
        {"../repo2/file", "/repo", std::nullopt},
    };
    for (const auto& [path, repository, expected] : cases)
        EXPECT_EQ(P::absolutePathWithRepositoryPath(path, repository), expected) << path.toStdString();
}
