/*
 * Copies the stored options of a remote into a plain struct.
 */
#include "VLGitRemoteConnectionOptionsInfo.h"

#include "VLGitRemoteConnectionOptions.h"

VLGitRemoteConnectionOptionsInfo
VLGitRemoteConnectionOptionsInfo::remoteConnectionOptionsInfoWithRemoteConnectionOptions(
    const VLGitRemoteConnectionOptions& options)
{
    // Filled by position, so the order must follow the struct's members: the first four are all
    // strings, and a swap would still compile.
    return {options.serviceAccountIdentifier(), options.httpProxy(), options.privateKeyPath(),
            options.remoteURL(), options.skipsSSLCertificateVerification()};
}
