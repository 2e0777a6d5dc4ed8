/*
 * Checks the VLGitHelpers functions for object names, file modes, image extensions, links and
 * repository roots. The first four tests work on values alone. The last two build real files,
 * links and repositories in a TemporaryRepository, because their results depend on what is on
 * disk.
 */
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "VLGitErrors.h"
#include "VLGitHelpers.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(VLGitHelpers, isObjectHashAcceptsFullLowerCaseNamesOnly)
{
    // Valid names have exactly 40 or 64 lower-case hexadecimal digits. The row ending in a newline
    // guards against a pattern ending in "$", which can also match just before a final line break.
    const std::pair<QString, bool> cases[] = {
        {QString(40, 'a'), true},
        {QString(64, '0'), true},
        {"0123456789abcdef0123456789abcdef01234567", true},
        {QString(39, 'a'), false},
        {QString(41, 'a'), false},
        {QString(40, 'A'), false},
        {QString(39, 'a') + 'g', false},
        {QString(40, 'a') + '\n', false},
        {"", false},
    };
    for (const auto& [hash, expected] : cases)
        EXPECT_EQ(VLGitHelpers::isObjectHash(hash), expected) << hash.toStdString();
}

TEST(VLGitHelpers, shortHashesStayAsTheyAre)
{
    EXPECT_EQ(VLGitHelpers::makeShortObjectHash("abcdef1"), QStringLiteral("abcdef1"));
    const QString full = "0123456789abcdef0123456789abcdef01234567";
    const QString shortened = VLGitHelpers::makeShortObjectHash(full);
    // The exact short length is left open; the result only has to be a shorter prefix of the full
    // name.
    EXPECT_LT(shortened.size(), full.size());
    EXPECT_TRUE(full.startsWith(shortened));
    EXPECT_TRUE(VLGitHelpers::isValidCommitHash(full));
    EXPECT_FALSE(VLGitHelpers::isValidCommitHash("not a hash"));
}

TEST(VLGitHelpers, executableModeRoundTripsToGitsOwnMode)
{
    struct Case {
        unsigned gitMode;
        VLGitFileMode mode;
        unsigned writtenMode;
    };
    // Modes with a leading zero are octal, whereas 12345 is decimal and matches no known mode. The
    // trip is not lossless: 0100775 is read as executable but written back as 0100755.
    // Unrecognised modes, including 0100664, become None and are written as 0.
    const Case cases[] = {
        {0100755, VLGitFileMode::ExecutableFile, 0100755},
        {0100775, VLGitFileMode::ExecutableFile, 0100755},
        {0100644, VLGitFileMode::RegularFile, 0100644},
        {0120000, VLGitFileMode::SymbolicLink, 0120000},
        {0160000, VLGitFileMode::Submodule, 0160000},
        {0040000, VLGitFileMode::Directory, 0040000},
        {0100664, VLGitFileMode::None, 0},
        {0, VLGitFileMode::None, 0},
        {12345, VLGitFileMode::None, 0},
    };
    for (const Case& c : cases) {
        const VLGitFileMode mode = VLGitHelpers::fileModeFromGitFileMode(c.gitMode);
        // The streamed mode prints in decimal, so a failure for 0100755 shows 33261.
        EXPECT_EQ(mode, c.mode) << c.gitMode;
        EXPECT_EQ(VLGitHelpers::gitFileModeFromFileMode(mode), c.writtenMode) << c.gitMode;
    }
    // 33277 is octal 0100775, not the 0100755 that is written for git. Casting the enum value
    // therefore gives a different number from gitFileModeFromFileMode.
    EXPECT_EQ(static_cast<unsigned>(VLGitFileMode::ExecutableFile), 33277u);
}

TEST(VLGitHelpers, imageTypesByExtension)
{
    // The extension is matched without regard to case, and a name without one is not an image. SVG
    // is expected to be rejected.
    const std::pair<QString, bool> cases[] = {
        {"a/b/photo.png", true}, {"x.JPG", true},      {"x.jpeg", true},    {"anim.gif", true},
        {"scan.tiff", true},     {"notes.txt", false}, {"Makefile", false}, {"icon.svg", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(VLGitHelpers::filePathRepresentsImageType(path), expected) << path.toStdString();
}

TEST(VLGitHelpers, symbolicLinksAndDirectories)
{
    TemporaryRepository folder;
    QDir(folder.root()).mkpath("dir");
    folder.writeFile("file", "x");
    // QFile::link takes the target first and the link's own path second. The assertions end the
    // test early, since the table below relies on these links being there.
    ASSERT_TRUE(QFile::link(folder.path("dir"), folder.path("dirlink")));
    ASSERT_TRUE(QFile::link(folder.path("file"), folder.path("filelink")));
    // A symbolic link may name a target that does not exist, which gives the dangling case.
    ASSERT_TRUE(QFile::link(folder.path("missing"), folder.path("dangling")));

    // The directory check follows links and is also true for a real directory, so "dir" gives
    // false and then true. A dangling link still counts as a link but not as a directory.
    const std::tuple<QString, bool, bool> cases[] = {
        {"dir", false, true},      {"file", false, false},    {"dirlink", true, true},
        {"filelink", true, false}, {"dangling", true, false}, {"absent", false, false},
    };
    for (const auto& [name, isLink, isDirectory] : cases) {
        EXPECT_EQ(VLGitHelpers::itemAtPathIsAliasOrSymlink(folder.path(name)), isLink) << name.toStdString();
        EXPECT_EQ(VLGitHelpers::itemAtPathIsDirectoryAlias(folder.path(name)), isDirectory)
            << name.toStdString();
    }
}

TEST(VLGitHelpers, rootURLOfWorkingTreesBareRepositoriesAndOtherFolders)
{
    TemporaryRepository folder;
    const QString repository = folder.makeRepository();
    const QString bare = folder.makeBareRepository();
    QDir(folder.root()).mkpath("plain");
    QDir(repository).mkpath("sub");

    // The object needs a name to live until the end of the test; an unnamed temporary would be
    // destroyed at the end of this statement, before the lookups run.
    const GitRunner::MainThreadPermission gitOnThisThread;
    ErrorPtr error;
    EXPECT_EQ(VLGitHelpers::rootURLForGitRepositoryAtURL(QUrl::fromLocalFile(repository), &error),
              QUrl::fromLocalFile(repository));
    // A bare repository has no working tree, so its own folder is the expected root.
    EXPECT_EQ(VLGitHelpers::rootURLForGitRepositoryAtURL(QUrl::fromLocalFile(bare), &error),
              QUrl::fromLocalFile(bare));

    EXPECT_FALSE(
        VLGitHelpers::rootURLForGitRepositoryAtURL(QUrl::fromLocalFile(folder.path("plain")), &error));
    // Must stop the test on failure, because the next lines dereference the error.
    ASSERT_TRUE(error);
    EXPECT_TRUE(VLGitErrors::isGitInvalidRepositoryError(*error));
    EXPECT_FALSE(error->userInfo().contains(VLGitRepositoryPathErrorKey));
}
