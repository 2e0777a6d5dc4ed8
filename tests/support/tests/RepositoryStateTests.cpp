/*
 * Builds a repository in every state of allRepositoryStates and puts questions to git whose
 * answers tell that state from the others. The parameter picks the state, makeRepository builds it
 * and returns its folder, and the fixture's helpers run git there and hand back either its output
 * or its exit code. A separate case checks that a TemporaryRepository's folder is gone once the
 * object ends.
 */
#include "TemporaryRepository.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

class RepositoryStateTest : public ::testing::TestWithParam<RepositoryState> {
protected:
    // Takes a path under the root and gives git the part relative to it: with root /tmp/a,
    // /tmp/a/repo becomes "repo". Trimming drops git's final newline, which would spoil the exact
    // comparisons below.
    QString gitIn(const QString& folder, const QStringList& arguments) const
    {
        return QString::fromUtf8(folders.git(arguments, QDir(folders.root()).relativeFilePath(folder)))
            .trimmed();
    }
    // For questions where a non-zero exit is the expected answer.
    int gitStatusIn(const QString& folder, const QStringList& arguments) const
    {
        return folders.gitStatus(arguments, QDir(folders.root()).relativeFilePath(folder));
    }

    TemporaryRepository folders;
};

} // namespace

// Each state is checked the way git itself tells it, so a test built on one meets what it names.
TEST_P(RepositoryStateTest, gitSeesTheNamedState)
{
    const QString folder = folders.makeRepository(GetParam());
    ASSERT_TRUE(QFileInfo(folder).isDir());
    const QString gitDirectory =
        gitIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("--absolute-git-dir")});
    // Git is asked for the place because a linked worktree keeps such files outside its own
    // folder. The path must be absolute, since QFileInfo would resolve a relative one against the
    // test process's directory.
    const auto hasGitPath = [&](const char* name) {
        return QFileInfo::exists(
            gitIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"),
                           QStringLiteral("--git-path"), QString::fromLatin1(name)}));
    };
    const QString bare = gitIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("--is-bare-repository")});
    EXPECT_EQ(bare == QLatin1String("true"), GetParam() == RepositoryState::Bare);

    switch (GetParam()) {
    case RepositoryState::NoCommits:
        // Before the first commit HEAD names a branch that does not exist yet: resolving it to a
        // commit fails, while reading the name it holds succeeds.
        EXPECT_NE(gitStatusIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("-q"),
                                       QStringLiteral("--verify"), QStringLiteral("HEAD")}),
                  0);
        EXPECT_EQ(gitIn(folder, {QStringLiteral("symbolic-ref"), QStringLiteral("HEAD")}),
                  QStringLiteral("refs/heads/main"));
        break;
    case RepositoryState::DetachedHead:
        // With a detached HEAD there is no branch name to read, so symbolic-ref fails.
        EXPECT_NE(gitStatusIn(folder,
                              {QStringLiteral("symbolic-ref"), QStringLiteral("-q"), QStringLiteral("HEAD")}),
                  0);
        EXPECT_EQ(gitIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}),
                  gitIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("main~1")}));
        break;
    case RepositoryState::MergeConflict:
        EXPECT_TRUE(hasGitPath("MERGE_HEAD"));
        // The -u option lists unmerged index entries only, so file.txt shows up just while its
        // conflict is unresolved.
        EXPECT_TRUE(gitIn(folder, {QStringLiteral("ls-files"), QStringLiteral("-u"), QStringLiteral("--"),
                                   QStringLiteral("file.txt")})
                        .contains(QLatin1String("file.txt")));
        break;
    case RepositoryState::RebaseInProgress:
        // Which of the two folders exists depends on the backend git used for the rebase.
        EXPECT_TRUE(hasGitPath("rebase-merge") || hasGitPath("rebase-apply"));
        EXPECT_FALSE(gitIn(folder, {QStringLiteral("ls-files"), QStringLiteral("-u")}).isEmpty());
        break;
    case RepositoryState::Bare:
        // A bare repository has no .git folder, so the folder is itself the git directory. The
        // strings are compared as they are, so folder must be spelt as git resolves it, without
        // symbolic links.
        EXPECT_EQ(gitDirectory, folder);
        EXPECT_EQ(
            gitIn(folder, {QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("main")}),
            QStringLiteral("1"));
        break;
    case RepositoryState::Shallow:
        EXPECT_EQ(gitIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("--is-shallow-repository")}),
                  QStringLiteral("true"));
        EXPECT_EQ(
            gitIn(folder, {QStringLiteral("rev-list"), QStringLiteral("--count"), QStringLiteral("HEAD")}),
            QStringLiteral("1"));
        break;
    case RepositoryState::LinkedWorktree:
        // A linked worktree has a git directory of its own beside the common one; in an ordinary
        // repository the two are the same.
        EXPECT_NE(gitDirectory,
                  gitIn(folder, {QStringLiteral("rev-parse"), QStringLiteral("--path-format=absolute"),
                                 QStringLiteral("--git-common-dir")}));
        EXPECT_EQ(gitIn(folder, {QStringLiteral("branch"), QStringLiteral("--show-current")}),
                  QStringLiteral("linked"));
        break;
    case RepositoryState::Submodule:
        // A submodule's .git is usually a file pointing elsewhere, so only its existence is
        // checked.
        EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/sub/.git")));
        EXPECT_TRUE(gitIn(folder, {QStringLiteral("submodule"), QStringLiteral("status")})
                        .contains(QLatin1String(" sub")));
        // Empty output also means that the submodule sits at the commit the outer repository
        // records.
        EXPECT_TRUE(gitIn(folder, {QStringLiteral("status"), QStringLiteral("--porcelain")}).isEmpty());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(States, RepositoryStateTest, ::testing::ValuesIn(allRepositoryStates),
                         [](const auto& info) { return repositoryStateName(info.param).toStdString(); });

// The folder goes whole at the end, git's read-only objects and a file whose name is not UTF-8
// (which Qt cannot name) included.
TEST(TemporaryRepository, isRemovedWholeWithAFileNamedInBytesThatAreNotUTF8)
{
    QString root;
    {
        TemporaryRepository folders;
        // Copied out because folders is gone by the time the path is checked.
        root = folders.root();
        folders.makeRepository();
        // The byte \xe9 is "é" in Latin-1, but in UTF-8 it opens a three-byte sequence that "."
        // cannot continue. The path is therefore joined as bytes and opened with fopen.
        const QByteArray latin1 = QFile::encodeName(folders.path(QStringLiteral("repo"))) + "/caf\xe9.txt";
        std::FILE* file = std::fopen(latin1.constData(), "w");
        ASSERT_TRUE(file);
        std::fclose(file);
        folders.git({QStringLiteral("add"), QStringLiteral(".")}, QStringLiteral("repo"));
        folders.git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("Latin-1")},
                    QStringLiteral("repo"));
    }
    EXPECT_FALSE(QFileInfo::exists(root));
}
