#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class ManagedObjectContext;
class VLService;
class VLServiceAccount;

// Which service, and which of its accounts, a Git remote URL belongs to, by the remote host URLs
// of every service. The table is built once, at creation, from the context's services (later
// ones by name win a host both list); lookups only read it, on the context's thread.
class VLServiceHostURLMatcher {
public:
    explicit VLServiceHostURLMatcher(std::shared_ptr<ManagedObjectContext> context);

    // The matcher of the main context, built again only after the services changed.
    static std::shared_ptr<VLServiceHostURLMatcher> mainContextMatcher();

    // The remote's user is ignored; http and https stand for each other on a host URL without
    // path. A host URL matches only whole hosts: "github.com" is not "github.com.evil.example".
    std::shared_ptr<VLService> serviceForRemoteURL(const QUrl& url) const;
    // scp-style "user@host:path" and absolute paths too.
    std::shared_ptr<VLService> serviceForGitRemoteURL(const QString& remoteURL) const;
    // The configured user accounts whose user name for this remote is the URL's user (any case);
    // none without a user, nullopt without a service.
    std::optional<QList<std::shared_ptr<VLServiceAccount>>>
    serviceAccountsForRemoteURL(const QUrl& url) const;

    static QUrl URLFromGitRemoteURL(const QString& remoteURL);

private:
    struct Entry {
        QString key; // lower-cased host URL text
        std::shared_ptr<VLService> service;
    };
    bool matches(const QString& text, const QString& key) const;

    std::shared_ptr<ManagedObjectContext> m_context;
    QHash<QString, QList<Entry>> m_entriesByHost; // lower-cased host
};
