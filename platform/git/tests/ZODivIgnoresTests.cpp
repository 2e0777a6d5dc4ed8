/*
 * Runs ZODivIgnores against real temporary repositories and lets git judge the outcome: patterns
 * are written through the class, then "git check-ignore" is asked about paths, or the ignore file
 * is read back byte by byte. The tests cover escaping of names, editing of an existing .gitignore,
 * and the exclude file as seen from a linked worktree. Each test builds its own repository, so
 * none depends on another's files.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivIgnores.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison tells it apart from an empty
// file.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Each name, escaped and anchored, is ignored by git itself, and only that name is: a sibling that
// the unescaped pattern would have matched stays visible.
TEST(ZODivIgnores, anEscapedPathIgnoresExactlyThatPath)
{
    // `sibling` is a second file that must stay visible once `name` is ignored. For "a*b.txt" it
    // is "aXb.txt", which the star would match if it were left unescaped.
    struct Case {
        const char* name;
        const char* sibling;
    };
    const Case cases[] = {
        {"a*b.txt", "aXb.txt"},      {"what?.txt", "whatX.txt"}, {"[x].txt", "x.txt"},
        {"#hash", "hash"},           {"!bang", "bang"},          {"back\\slash", "backslash"},
        {"trailing  ", "trailing"},  {"dir/sub file", "sub file"}, {"tab\t", "tab"},
    };
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const ZODivIgnores ignores = ZODivIgnores::defaultIgnoresForRepository(ZODivRepository::repositoryWithPath(repo));
    QStringList patterns;
    for (const Case& c : cases) {
        temp.writeFile(QStringLiteral("repo/") + QString::fromUtf8(c.name), "x");
        temp.writeFile(QStringLiteral("repo/") + QString::fromUtf8(c.sibling), "x");
        patterns.append(QLatin1Char('/') +
                        ZODivIgnores::stringByEscapingReservedGitPatternCharacters(QString::fromUtf8(c.name)));
    }
    // Index 7 is the eighth row of `cases`: a row inserted before it moves this check to another
    // name.
    EXPECT_EQ(patterns[7], QStringLiteral("/dir/sub file")) << "the slash is never quoted";
    ErrorPtr error;
    ASSERT_TRUE(ignores.addIgnorePatterns(patterns, &error)) << qPrintable(error->debugDescription());
    // check-ignore exits with 0 for an ignored path, 1 for one that is not, and 128 on an error.
    // The sibling is compared with 1, not merely with "not 0", so that a failing git does not pass
    // as a visible file.
    for (const Case& c : cases) {
        EXPECT_EQ(temp.gitStatus({QStringLiteral("check-ignore"), QStringLiteral("-q"), QStringLiteral("--"),
                                  QString::fromUtf8(c.name)},
                                 QStringLiteral("repo")),
                  0)
            << c.name;
        EXPECT_EQ(temp.gitStatus({QStringLiteral("check-ignore"), QStringLiteral("-q"), QStringLiteral("--"),
                                  QString::fromUtf8(c.sibling)},
                                 QStringLiteral("repo")),
                  1)
            << c.sibling;
    }
    // Reading gives the patterns back still escaped and in the order they were added, so a listed
    // pattern can be handed to a removal as it is.
    EXPECT_EQ(ignores.allIgnorePatterns(&error), patterns);

    // Unanchored, a leading "#" or "!" would make a comment or a negation.
    temp.writeFile(QStringLiteral("repo/deep/#note"), "x");
    temp.writeFile(QStringLiteral("repo/deep/!mark"), "x");
    // With no slash in them these two patterns match at any depth, which is why the files lie in
    // "deep".
    ASSERT_TRUE(ignores.addIgnorePatterns({ZODivIgnores::stringByEscapingReservedGitPatternCharacters(QStringLiteral("#note")),
                                           ZODivIgnores::stringByEscapingReservedGitPatternCharacters(QStringLiteral("!mark"))},
                                          &error));
    for (const char* path : {"deep/#note", "deep/!mark"})
        EXPECT_EQ(temp.gitStatus({QStringLiteral("check-ignore"), QStringLiteral("-q"), QStringLiteral("--"),
                                  QString::fromUtf8(path)},
                                 QStringLiteral("repo")),
                  0)
            << path;
}

TEST(ZODivIgnores, writesWholeLinesAndRefusesLineBreaks)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const ZODivIgnores ignores = ZODivIgnores::defaultIgnoresForRepository(ZODivRepository::repositoryWithPath(repo));
    // The last line has no line break: a pattern simply appended would give "*.log/build" and lose
    // both patterns.
    temp.writeFile(QStringLiteral("repo/.gitignore"), "# kept\n*.log");
    ErrorPtr error;
    ASSERT_TRUE(ignores.addIgnorePatterns({QStringLiteral("/build"), QStringLiteral("*.log")}, &error));
    EXPECT_EQ(contentsOf(ignores.filePath()), "# kept\n*.log\n/build\n") << "a line break first, no duplicate";

    // The good pattern stands before the bad one, so a writer that checked each pattern only when
    // its turn came would already have added "/ok".
    EXPECT_FALSE(ignores.addIgnorePatterns({QStringLiteral("/ok"), QStringLiteral("two\nlines")}, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));
    EXPECT_EQ(contentsOf(ignores.filePath()), "# kept\n*.log\n/build\n") << "nothing half-written";

    ASSERT_TRUE(ignores.removeIgnorePatterns({QStringLiteral("*.log")}, &error));
    EXPECT_EQ(contentsOf(ignores.filePath()), "# kept\n/build\n");
    // The comment line survives the removal in the file but is not listed as a pattern.
    EXPECT_EQ(ignores.allIgnorePatterns(&error), QStringList{QStringLiteral("/build")});
}

TEST(ZODivIgnores, theExcludeFileIsWhereGitKeepsItAlsoInALinkedWorktree)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // In a linked worktree ".git" is a file, not a folder, and git reads info/exclude from the
    // main repository's folder. A path put together from the worktree's own would lead nowhere.
    temp.git({QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), QStringLiteral("-b"),
              QStringLiteral("linked"), temp.path(QStringLiteral("linked"))},
             QStringLiteral("repo"));
    ErrorPtr error;
    const auto excludes = ZODivIgnores::ignoresWithExcludeFileForRepository(
        ZODivRepository::repositoryWithPath(temp.path(QStringLiteral("linked"))), &error);
    ASSERT_TRUE(excludes) << qPrintable(error->debugDescription());
    EXPECT_EQ(QDir::cleanPath(excludes->filePath()), QDir::cleanPath(repo + QStringLiteral("/.git/info/exclude")));
    // With the file gone, adding a pattern has to create it.
    QFile::remove(excludes->filePath());
    ASSERT_TRUE(excludes->addIgnorePatterns({QStringLiteral("/local.txt")}, &error));
    temp.writeFile(QStringLiteral("linked/local.txt"), "x");
    // Asked from within the linked worktree, git confirms that it reads the file just written.
    EXPECT_EQ(temp.gitStatus({QStringLiteral("check-ignore"), QStringLiteral("-q"), QStringLiteral("local.txt")},
                             QStringLiteral("linked")),
              0);
}
