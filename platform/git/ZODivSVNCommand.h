#pragma once

#include "ZODivCommand.h"

// A git-svn command on one git-svn remote: fetch its new revisions, rebase the head branch onto
// its SVN branch, commit the head branch's new commits to SVN (dcommit), or create an SVN branch
// or tag from the SVN revision a commit is based on. git-svn knows no "--end-of-options": names
// beginning with "-" are refused and the positional arguments follow "--", which it honours.
class ZODivSVNCommand : public ZODivCommand {
public:
    static std::unique_ptr<ZODivSVNCommand>
    gitSVNFetchCommandWithRepository(const ZODivRepository& repository, const QString& remoteName);
    static std::unique_ptr<ZODivSVNCommand>
    gitSVNRebaseCommandWithRepository(const ZODivRepository& repository, const QString& remoteName);
    static std::unique_ptr<ZODivSVNCommand>
    gitSVNDCommitCommandWithRepository(const ZODivRepository& repository, const QString& remoteName);
    static std::unique_ptr<ZODivSVNCommand>
    gitSVNBranchCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                      const QString& refName, const QString& startingPoint);
    static std::unique_ptr<ZODivSVNCommand> gitSVNTagCommandWithRepository(const ZODivRepository& repository,
                                                                           const QString& remoteName,
                                                                           const QString& refName,
                                                                           const QString& startingPoint);

    // git-svn's "r<revision> = <commit> (<ref>)" lines: a revision came or went to SVN.
    static bool isUpdatedFromOutput(const QByteArray& standardOutput);

    // The Subversion user that git-svn names in its password prompt and logs in as; without one it
    // takes the login name of the system's user, whatever user the remote's URL names.
    void setUserName(const QString& userName) { m_userName = userName; }

protected:
    QStringList commandOptions() const override;
    QStringList positionalArguments() const override;
    bool passesPositionalArgumentsAsPaths() const override { return true; }
    // git-svn tells the revisions it fetches and commits ("r12 = <commit> (<ref>)") there.
    bool drawsProgressOnStandardOutput() const override { return true; }
    ErrorPtr validationError() const override;
    ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result) override;

private:
    ErrorPtr outOfDateRefusal(const ErrorPtr& error, const GitRunResult& result) const;

    enum class Kind { Fetch, Rebase, DCommit, Branch, Tag };
    ZODivSVNCommand(const ZODivRepository& repository, Kind kind, QString remoteName, QString refName = {},
                    QString startingPoint = {});

    const Kind m_kind;
    const QString m_remoteName;
    const QString m_refName;
    const QString m_startingPoint;
    QString m_userName;
};
