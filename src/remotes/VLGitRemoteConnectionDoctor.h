#pragma once

#include "Error.h"
#include "VLGitRemoteConnection.h"

#include <QMap>
#include <QString>

// Turns a failed connection or authentication of a remote git (codes 1000, 1001) into the error
// that says what to repair: a proxy that refused without a valid login, a service connection without
// account, a missing keychain item, a key that is not configured, missing or not loaded, no SSH
// agent. Null when it finds nothing.
class VLGitRemoteConnectionDoctor {
public:
    // The environment is the one the command ran with, unmasked; the agent is the process's.
    static ErrorPtr diagnosedErrorWithRemoteConnection(const VLGitRemoteConnection& connection,
                                                       const ErrorPtr& gitError,
                                                       const QMap<QString, QString>& environment = {});

    static bool validateGitRemoteConnectionError(const ErrorPtr& error);

private:
    static ErrorPtr connectionError(const VLGitRemoteConnection& connection, const ErrorPtr& gitError,
                                    int code);
};
