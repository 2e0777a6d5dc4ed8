#pragma once

#include "ZODivCommand.h"
#include "ZODivRefSpec.h"

#include <optional>

// `git pull` of a remote (or of "." for a branch of the repository itself) into the checked-out
// branch, merging or rebasing. It never opens an editor, and always says how to reconcile diverged
// branches, which git 2.39 otherwise refuses to guess. Conflicts end it with MergeConflict.
class ZODivPullCommand : public ZODivCommand {
public:
    static std::unique_ptr<ZODivPullCommand>
    gitPullCommandWithRepository(const ZODivRepository& repository, const QString& remoteName,
                                 const std::optional<ZODivRefSpec>& refSpec);

    void setUsesRebase(bool usesRebase) { m_usesRebase = usesRebase; }
    // Whether the output git has shown so far tells that the pull's fetch ended: "From <url>" heads
    // the fetch's report of refs, written once it has what it fetched. What comes after is the
    // merge or rebase.
    static bool hasFetchedFromOutput(const QString& output);
    void setVerifiesSignatures(bool verifies) { m_verifiesSignatures = verifies; }

protected:
    QStringList configurationOptions() const override;
    QStringList commandOptions() const override;
    QStringList positionalArguments() const override;
    ErrorPtr validationError() const override;
    // A merging pull keeps a ZODivMergeSafeguard while git runs.
    ErrorPtr willRun() override;
    ErrorPtr errorForRun(const GitRunRequest& request, const GitRunResult& result) override;

private:
    ZODivPullCommand(const ZODivRepository& repository, QString remoteName,
                     std::optional<ZODivRefSpec> refSpec);

    const QString m_remoteName;
    const std::optional<ZODivRefSpec> m_refSpec;
    bool m_usesRebase = false;
    bool m_verifiesSignatures = false;
};
