#pragma once

#include "ZODivCommand.h"

// A Git LFS transfer with one remote: fetch the objects the checked-out branch needs, pull them
// (fetch, then put them in the working tree), or push the objects of every local ref (a plain
// `git lfs push` sends only what the remote-tracking branches lack, which is nothing after a git
// push). git-lfs reads "--" as the end of its options; a remote name beginning with "-" is refused.
// git-lfs draws its meter only for a terminal unless forced, and then on standard output.
class ZODivLFSCommand : public ZODivCommand {
public:
    enum class Kind { Fetch, Pull, Push };

    static std::unique_ptr<ZODivLFSCommand> gitLFSCommandWithRepository(const ZODivRepository& repository,
                                                                        Kind kind, const QString& remoteName);

protected:
    QStringList commandOptions() const override;
    QStringList positionalArguments() const override;
    bool passesPositionalArgumentsAsPaths() const override { return true; }
    ErrorPtr validationError() const override;
    bool drawsProgressOnStandardOutput() const override { return true; }
    ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result) override;

private:
    ZODivLFSCommand(const ZODivRepository& repository, Kind kind, QString remoteName);

    const Kind m_kind;
    const QString m_remoteName;
};
