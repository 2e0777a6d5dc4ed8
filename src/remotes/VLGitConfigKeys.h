#pragma once

#include "VLGitRemoteConnection.h"

#include <QString>

enum class VLGitRefSpecType;

// The configuration keys of a remote: "<remote|svn-remote>.<name>.<key>", the name unquoted.
class VLGitConfigKeys {
public:
    // The connection keys of each side.
    static QString URLKey(VLGitRemoteConnectionType side); // url, pushurl
    static QString privateKeyPathKey(VLGitRemoteConnectionType side);
    static QString serviceAccountIdentifierKey(VLGitRemoteConnectionType side);
    static QString proxyKey(VLGitRemoteConnectionType side);
    static QString sslVerifyKey(VLGitRemoteConnectionType side); // true: verification skipped

    static QString makeRemoteConfigKeyPathWithKey(const QString& key, const QString& remoteName,
                                                  VLGitRemoteSCMType scmType);
    static QString makeSkipFetchAllConfigKeyPathWithRemoteName(const QString& remoteName,
                                                               VLGitRemoteSCMType scmType);
    // Fetch and push always under "remote", the SVN lists always under "svn-remote".
    static QString makeRefSpecConfigKeyPathWithRemoteName(const QString& remoteName, VLGitRefSpecType type);
};
