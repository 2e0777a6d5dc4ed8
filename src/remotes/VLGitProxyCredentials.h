#pragma once

#include "Error.h"

#include <QList>
#include <QUrl>
#include <optional>

class ZODivRepository;
struct ZODivRemote;

// The password of a remote's HTTP proxy lives in the keychain, under the proxy's server and its user
// name, never in git's configuration, Velto's store or an argv. The configuration keeps the proxy's
// URL with its user name alone; git, missing the password, asks its askpass helper, which answers
// from the keychain for the proxy that VELTO_ASKPASS_PROXY_URL names (and for no other). Any thread.
namespace VLGitProxyCredentials {

// The URL to keep for a proxy: without its password, which is put in the keychain first. The URL as
// given when it has none; nullopt, with the keychain's error, when the password could not be kept.
std::optional<QUrl> keptProxyURL(const QUrl& proxyURL, ErrorPtr* error);
// Each proxy key of the remotes whose value holds a password: the password moves to the keychain and
// the key is rewritten without it (git writes the file anew and renames it into place). Whether any
// key was rewritten; a key whose password the keychain does not take is left as it is.
bool movePasswordsOfRemotesToKeychain(const ZODivRepository& repository, const QList<ZODivRemote>& remotes);

} // namespace VLGitProxyCredentials
