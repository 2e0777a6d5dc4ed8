#pragma once

#include <QString>

class VLGitRemoteConnectionOptions;

// A copy of a remote's stored connection options, for use on any thread.
struct VLGitRemoteConnectionOptionsInfo {
    QString serviceAccountIdentifier;
    QString httpProxy;
    QString privateKeyPath;
    QString remoteURL;
    bool skipsSSLCertificateVerification = false;

    static VLGitRemoteConnectionOptionsInfo
    remoteConnectionOptionsInfoWithRemoteConnectionOptions(const VLGitRemoteConnectionOptions& options);
};
