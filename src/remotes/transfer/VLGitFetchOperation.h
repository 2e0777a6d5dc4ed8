#pragma once

#include "VLGitFetchResult.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteOperation.h"

#include <optional>

// Bits of a fetch's options; 2 is unused.
inline constexpr quint64 VLGitFetchOptionPrune = 1;
inline constexpr quint64 VLGitFetchOptionFetchAllTags = 4;
inline constexpr quint64 VLGitFetchOptionRecurseSubmodules = 8;

// `git fetch` of one remote, its configured refspecs or the one given (`git svn fetch` of a git-svn
// remote, which takes neither refspec nor options). A read of the remotes group:
// it waits only for writes on remotes, so fetches of several remotes run side by side.
class VLGitFetchOperation : public VLGitRemoteOperation {
public:
    VLGitFetchOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                        const std::shared_ptr<VLGitRepository>& repository,
                        std::optional<VLGitRemoteInfo> remoteInfo, QString refSpec, quint64 options);

    QString refSpec() const override { return m_refSpec; }
    quint64 options() const { return m_options; }
    // Set only after a fetch that ended without error and was not cancelled.
    std::optional<VLGitFetchResult> fetchResult() const;

    VLGitRemoteOperationType remoteOperationType() const override { return VLGitRemoteOperationType::Fetch; }
    QVariantMap parameters() const override;

protected:
    void execute() override;
    void operationDidExecute() override;

private:
    void stampLastFetchedDate();

    const QString m_refSpec;
    const quint64 m_options;
    mutable std::mutex m_resultMutex;
    std::optional<VLGitFetchResult> m_fetchResult;
};
