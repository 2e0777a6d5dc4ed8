/*
 * Brings a repository into each state by running the real git commands that lead there, on top of
 * TemporaryRepository's own helpers. States that need a second repository put it beside the first,
 * under the same name with "-source" added. The answer is the path of the repository in the wanted
 * state, not of its source. Neither switch has a default, so a compiler that warns about unhandled
 * enumerators points at both when a state is added.
 */
#include "TemporaryRepository.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

QStringList arguments(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* argument : list)
        result.append(QString::fromUtf8(argument));
    return result;
}

} // namespace

QString repositoryStateName(RepositoryState state)
{
    switch (state) {
    case RepositoryState::NoCommits:
        return QStringLiteral("NoCommits");
    case RepositoryState::DetachedHead:
        return QStringLiteral("DetachedHead");
    case RepositoryState::MergeConflict:
        return QStringLiteral("MergeConflict");
    case RepositoryState::RebaseInProgress:
        return QStringLiteral("RebaseInProgress");
    case RepositoryState::Bare:
        return QStringLiteral("Bare");
    case RepositoryState::Shallow:
        return QStringLiteral("Shallow");
    case RepositoryState::LinkedWorktree:
        return QStringLiteral("LinkedWorktree");
    case RepositoryState::Submodule:
        return QStringLiteral("Submodule");
    }
    return {};
}

QString TemporaryRepository::makeRepository(RepositoryState state, const QString& relative) const
{
    const QString source = relative + QStringLiteral("-source");
    // "main" and "topic" both change the first line of "file.txt", so joining them conflicts.
    const auto makeDivergedBranches = [&] {
        makeRepository(relative);
        writeFile(relative + QStringLiteral("/file.txt"), "base\n");
        commitAll(relative, QStringLiteral("Add file"));
        git(arguments({"switch", "-q", "-c", "topic"}), relative);
        writeFile(relative + QStringLiteral("/file.txt"), "topic\n");
        commitAll(relative, QStringLiteral("Change file on topic"));
        // Ends on main: the merge below starts from here, while the rebase switches to topic
        // first.
        git(arguments({"switch", "-q", "main"}), relative);
        writeFile(relative + QStringLiteral("/file.txt"), "main\n");
        commitAll(relative, QStringLiteral("Change file on main"));
    };

    switch (state) {
    case RepositoryState::NoCommits:
        return makeRepository(relative, false);
    case RepositoryState::DetachedHead:
        makeRepository(relative);
        writeFile(relative + QStringLiteral("/second.txt"), "second\n");
        commitAll(relative, QStringLiteral("Second commit"));
        // HEAD goes to the initial commit while main stays on "Second commit", so the detached
        // HEAD is one behind the branch and second.txt is gone from the working folder.
        git(arguments({"switch", "-q", "--detach", "HEAD~1"}), relative);
        return path(relative);
    case RepositoryState::MergeConflict:
        makeDivergedBranches();
        // Run through gitStatus(), because git() would fail the test on the non-zero exit that a
        // conflict gives. The merge is left unfinished on purpose.
        EXPECT_NE(gitStatus(arguments({"merge", "-q", "--no-edit", "topic"}), relative), 0);
        return path(relative);
    case RepositoryState::RebaseInProgress:
        makeDivergedBranches();
        git(arguments({"switch", "-q", "topic"}), relative);
        // Replaying "Change file on topic" onto main stops at the conflict. Until the rebase goes
        // on or is aborted, HEAD is detached at main's last commit.
        EXPECT_NE(gitStatus(arguments({"rebase", "-q", "main"}), relative), 0);
        return path(relative);
    case RepositoryState::Bare:
        makeRepository(source);
        // Run in the temporary folder itself, since the clone has yet to make the repository's
        // own.
        git({QStringLiteral("clone"), QStringLiteral("-q"), QStringLiteral("--bare"), path(source),
             path(relative)});
        return path(relative);
    case RepositoryState::Shallow:
        makeRepository(source);
        // With the initial commit this makes three, of which a depth of 1 brings over only "Add
        // third.txt"; a source with one commit would have no history to cut off.
        for (const char* name : {"second.txt", "third.txt"}) {
            writeFile(source + QLatin1Char('/') + QLatin1String(name), "more\n");
            commitAll(source, QStringLiteral("Add ") + QLatin1String(name));
        }
        // A plain path would clone locally and ignore the depth.
        git({QStringLiteral("clone"), QStringLiteral("-q"), QStringLiteral("--depth"), QStringLiteral("1"),
             QUrl::fromLocalFile(path(source)).toString(), path(relative)});
        return path(relative);
    case RepositoryState::LinkedWorktree:
        makeRepository(source);
        // The new worktree gets a branch of its own because the source has main checked out, and
        // git does not check out one branch in two worktrees. Its .git is a file pointing into the
        // source, which therefore has to stay.
        git({QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"), QStringLiteral("-b"),
             QStringLiteral("linked"), path(relative)},
            source);
        return path(relative);
    case RepositoryState::Submodule:
        makeRepository(source);
        makeRepository(relative);
        // Git refuses local submodule sources unless the file protocol is allowed.
        git({QStringLiteral("-c"), QStringLiteral("protocol.file.allow=always"), QStringLiteral("submodule"),
             QStringLiteral("add"), QStringLiteral("-q"), path(source), QStringLiteral("sub")},
            relative);
        // No "add" is needed before this: "submodule add" has already staged .gitmodules and the
        // entry for sub.
        git(arguments({"commit", "-q", "-m", "Add submodule"}), relative);
        return path(relative);
    }
    return {};
}
