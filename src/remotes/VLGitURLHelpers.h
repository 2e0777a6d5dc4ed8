#pragma once

#include <QString>
#include <QUrl>

class VLGitRemote;

// What remote commands ask of a URL: its kind of transport and the keys under which the keychain
// keeps its password.
class VLGitURLHelpers {
public:
    // A URL, an scp-style address (as ssh://) or an absolute path (as file://); invalid otherwise.
    static QUrl URLWithGitURLString(const QString& string);

    static bool isSSHProtocol(const QUrl& url); // ssh or svn+ssh
    static bool isSVNSSHProtocol(const QUrl& url);
    static bool isHTTPProtocol(const QUrl& url); // http or https
    static bool isHTTPSProtocol(const QUrl& url);
    // Git may ask for credentials over it: every scheme but git://, file:// and none.
    static bool requiresAuthentication(const QUrl& url);
    static QUrl URLByDeletingPathAndQueryString(const QUrl& url);
    static QUrl URLBySettingUser(const QUrl& url, const QString& user);
    // The form the keychain keys a password by: scheme and host lower-cased, the user kept, no
    // password, no default port, no query or fragment, no trailing "/".
    static QUrl normalizedKeychainURL(const QUrl& url);
    // The URL as written, less the password of its user info ("https://me:secret@host/a" gives
    // "https://me@host/a"): what the store and the screen keep of a remote's URL.
    static QString URLStringWithoutPassword(const QString& string);
    // The password of the URL's user info, decoded; empty when it has none.
    static QString passwordOfURLString(const QString& string);
    // The URL as written with the given password for its user ("https://me@host/a" and "p@ss" give
    // "https://me:p%40ss@host/a"), replacing one it had; an empty password leaves it out. A URL
    // without a user keeps none.
    static QString URLStringWithPassword(const QString& string, const QString& password);
    // The page a browser shows of the repository at a remote URL: an http or https URL without
    // credentials, query or ".git"; invalid for every other scheme, which no browser opens.
    static QUrl webURLWithRemoteURL(const QString& remoteURL);
    // The page of the hosting-service repository the remote is linked to, which ssh URLs have as
    // well; else the page of its fetch URL, else of the URL git's `insteadOf` rewrites that to.
    // Main context's records, on its thread.
    static QUrl webURLOfRemote(const VLGitRemote& remote);
};
