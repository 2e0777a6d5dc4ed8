#pragma once

#include "VLGitRemoteAction.h"
#include "VLGitRemoteInfo.h"

#include <QList>

// Brings deleted remotes back from their snapshots: re-creates them, stores each side's connection
// as the snapshot had it (proxy included), reloads, then fetches each once. It ends when the last
// fetch is back, with the first failure of any step; no snapshots end it at once.
class VLGitRestoreRemotesAction : public VLGitRemoteAction {
public:
    VLGitRestoreRemotesAction(const std::shared_ptr<VLGitRepository>& repository,
                              QList<VLGitRemoteInfo> remoteInfos);

protected:
    void main() override;

private:
    void storeConnections(qsizetype index);
    void fetchRemotes();

    const QList<VLGitRemoteInfo> m_remoteInfos;
    qsizetype m_fetchesRunning = 0;
    ErrorPtr m_firstFetchError;
};
