#pragma once

#include "VLGitAction.h"
#include "VLGitFetchResult.h"
#include "VLGitRemoteInfo.h"

#include <optional>

// Fetches one remote. A fetch or pull of the same remote that is queued or running already makes
// it end at once without fetching, the remote still stamped as fetched now; something fetched is
// announced to the user. Branches, tags and remotes reload after every successful end.
class VLGitFetchAction : public VLGitAction {
public:
    VLGitFetchAction(const std::shared_ptr<VLGitRepository>& repository, VLGitRemoteInfo remoteInfo,
                     quint64 fetchOptions);

    const VLGitRemoteInfo& remoteInfo() const { return m_remoteInfo; }
    quint64 fetchOptions() const { return m_fetchOptions; }
    // Started by the automatic fetch: its error is not shown.
    bool isAutoFetching() const { return m_autoFetching; }
    void setAutoFetching(bool autoFetching) { m_autoFetching = autoFetching; }
    const std::optional<VLGitFetchResult>& fetchResult() const { return m_fetchResult; }

    void actionDidFetchWithResult(const std::optional<VLGitFetchResult>& fetchResult);

protected:
    void main() override;
    void actionDidFinish() override;

private:
    bool isRemoteBeingFetchedOrPulled();
    void stampLastFetchedDate();

    const VLGitRemoteInfo m_remoteInfo;
    const quint64 m_fetchOptions;
    bool m_autoFetching = false;
    std::optional<VLGitFetchResult> m_fetchResult;
};
