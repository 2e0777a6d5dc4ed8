#pragma once

#include "RepositoryState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A folder in the temporary directory, removed at the end of the test, in which tests make
// repositories with the real `git`.
class TemporaryRepository {
public:
    TemporaryRepository();
    ~TemporaryRepository();
    TemporaryRepository(const TemporaryRepository&) = delete;
    TemporaryRepository& operator=(const TemporaryRepository&) = delete;

    QString root() const { return m_dir.path(); }
    QString path(const QString& relative) const;

    // Runs git in the folder (or relative sub-folder); fails the current test on a non-zero exit.
    QByteArray git(const QStringList& arguments, const QString& relativeFolder = {}) const;
    // Runs git and answers its exit status without failing the test.
    int gitStatus(const QStringList& arguments, const QString& relativeFolder = {}) const;

    // `git init` of a repository with one commit on branch "main"; answers its path.
    QString makeRepository(const QString& relative = QStringLiteral("repo"), bool withCommit = true) const;
    QString makeBareRepository(const QString& relative = QStringLiteral("remote.git")) const;
    // A Subversion repository of the standard layout (empty trunk, branches and tags), made with
    // svnadmin and svn; answers its file: URL. Fails the current test when either fails.
    QString makeSubversionRepository(const QString& relative = QStringLiteral("svn")) const;
    // A repository in the given state at the relative folder; answers the folder Velto would be
    // given: the working tree (the linked one for a worktree), or the bare repository's own folder.
    // Helper repositories that a state needs live beside it, named after it ("repo-source").
    QString makeRepository(RepositoryState state, const QString& relative = QStringLiteral("repo")) const;
    // `git init` of a repository whose history is the `git fast-import` stream; answers its path.
    QString makeRepositoryFromFastImport(const QByteArray& stream,
                                         const QString& relative = QStringLiteral("repo")) const;
    void writeFile(const QString& relative, const QByteArray& contents) const;
    void commitAll(const QString& repositoryRelative, const QString& message) const;
    // A repository without a first commit whose l.txt reads "base", then "mine" on main and
    // "theirs" on branch "side" (a submodule the superproject's sides move apart); main is checked
    // out. Answers the three commits.
    struct DivergedCommits {
        QByteArray base;
        QByteArray theirs;
        QByteArray mine;
    };
    DivergedCommits makeDivergedRepository(const QString& relative) const;

private:
    QTemporaryDir m_dir;
};
