#pragma once

#include "VLGitFetchResult.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteURLOperation.h"

#include <mutex>
#include <optional>

// `git fetch` of a bare URL with the refspec given (a pull request's fork into refs of its own),
// through the connection given. A read of the remotes group.
class VLGitFetchURLOperation : public VLGitRemoteURLOperation {
public:
    VLGitFetchURLOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                           const std::shared_ptr<VLGitRepository>& repository,
                           VLGitRemoteConnectionPtr remoteConnection, QString refSpec);

    QString refSpec() const override { return m_refSpec; }
    // Set only after a fetch that ended without error and was not cancelled.
    std::optional<VLGitFetchResult> fetchResult() const;

    VLGitRemoteOperationType remoteOperationType() const override { return VLGitRemoteOperationType::Fetch; }
    QVariantMap parameters() const override;

protected:
    void execute() override;
    void operationDidExecute() override;

private:
    const QString m_refSpec;
    mutable std::mutex m_resultMutex;
    std::optional<VLGitFetchResult> m_fetchResult;
};
