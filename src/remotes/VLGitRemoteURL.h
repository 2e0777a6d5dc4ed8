#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// A remote URL as the user typed it or the configuration holds it: a URL, an scp-style address
// (user@host:path) or an absolute path, answered through one normalized URL.
class VLGitRemoteURL {
public:
    explicit VLGitRemoteURL(QString URLString = {});
    static VLGitRemoteURL gitRemoteURLWithString(const QString& string) { return VLGitRemoteURL(string); }

    const QString& URLString() const { return m_URLString; }
    void setURLString(const QString& string) { m_URLString = string; }

    // Invalid when the string is none of the three forms.
    QUrl normalizedURL() const;
    QString scheme() const; // lower-cased
    QString username() const;
    // Rewrites the string with the user (in scp form when it was scp-style); nothing without a
    // scheme or when the user is already this one.
    void setUsername(const QString& username);
    QString host() const;
    std::optional<int> port() const;
    QString path() const;
    // The last path component without ".git", for a valid URL with a path.
    QString repositoryName() const;

    // One of the ten schemes git reaches remotes by, with a host (a file URL: an absolute path).
    bool isValid() const;
    bool isAnonymous() const { return username().isEmpty(); }
    bool requiresAuthentication() const;
    bool isSCPStyleSSH() const;

    bool isHTTPScheme() const { return scheme() == QLatin1String("http"); }
    bool isHTTPSScheme() const { return scheme() == QLatin1String("https"); }
    bool isSSHScheme() const { return scheme() == QLatin1String("ssh"); }
    bool isSVNSSHScheme() const { return scheme() == QLatin1String("svn+ssh"); }
    bool isFileScheme() const { return scheme() == QLatin1String("file"); }
    bool isGitScheme() const { return scheme() == QLatin1String("git"); }
    bool isSVNScheme() const { return scheme() == QLatin1String("svn"); }
    bool isAnonymousProtocol() const { return isGitScheme() || isFileScheme(); }
    bool isHTTPProtocol() const { return isHTTPScheme() || isHTTPSScheme(); }
    bool isSSHProtocol() const { return isSSHScheme() || isSVNSSHScheme(); }

private:
    QString m_URLString;
};
