#include "VLServiceHostURLMatcher.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "SCPURLStringToNSURLTransformer.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceNotificationManager.h"

#include <mutex>

namespace {

QUrl withoutUser(QUrl url)
{
    url.setUserInfo(QString());
    return url;
}

QString defaultUsernameForRemoteURL(const VLServiceAccount& account, const QUrl& url)
{
    const QString scheme = url.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return account.defaultHTTPUsername();
    if (scheme == QLatin1String("ssh") || scheme == QLatin1String("svn+ssh"))
        return account.defaultSSHUsername();
    return QString();
}

} // namespace

VLServiceHostURLMatcher::VLServiceHostURLMatcher(std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
{
    VL_PARAMETER_ASSERT(m_context, "managedObjectContext");
    const auto services = VLService::fetchAllServicesSortedByName(*m_context, nullptr);
    if (!services)
        return;
    QHash<QString, std::shared_ptr<VLService>> serviceByKey;
    QStringList order;
    for (const auto& service : *services)
        for (const QUrl& url : service->remoteHostURLs()) {
            const QString key = url.toString(QUrl::FullyEncoded).toLower();
            if (!serviceByKey.contains(key))
                order.append(key);
            serviceByKey.insert(key, service); // the later name wins
        }
    for (const QString& key : order)
        m_entriesByHost[QUrl(key).host()].append({key, serviceByKey.value(key)});
}

std::shared_ptr<VLServiceHostURLMatcher> VLServiceHostURLMatcher::mainContextMatcher()
{
    VL_ASSERT_MAIN_THREAD();
    static std::shared_ptr<VLServiceHostURLMatcher> matcher;
    static ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QLatin1String(VLServicesDidUpdateNotification), nullptr,
        [](const Notification&) { matcher.reset(); });
    const auto context = ManagedObjectContext::mainContext();
    if (!matcher || matcher->m_context != context)
        matcher = std::make_shared<VLServiceHostURLMatcher>(context);
    return matcher;
}

bool VLServiceHostURLMatcher::matches(const QString& text, const QString& key) const
{
    if (!text.startsWith(key))
        return false;
    if (key.endsWith(QLatin1Char('/')) || text.size() == key.size())
        return true;
    const QChar next = text.at(key.size());
    return next == QLatin1Char('/') || next == QLatin1Char(':');
}

std::shared_ptr<VLService> VLServiceHostURLMatcher::serviceForRemoteURL(const QUrl& url) const
{
    if (url.isEmpty() || !url.isValid())
        return nullptr;
    const auto entries = m_entriesByHost.constFind(url.host().toLower());
    if (entries == m_entriesByHost.cend())
        return nullptr;
    const QString text = withoutUser(url).toString(QUrl::FullyEncoded).toLower();
    QString alternative;
    if (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) {
        QUrl other;
        other.setScheme(url.scheme() == QLatin1String("https") ? QStringLiteral("http")
                                                               : QStringLiteral("https"));
        other.setHost(url.host());
        other.setPort(url.port());
        alternative = other.toString(QUrl::FullyEncoded).toLower();
    }
    // The longest key is the most specific (a server below a path, a port).
    std::shared_ptr<VLService> found;
    qsizetype foundLength = -1;
    for (const Entry& entry : *entries)
        if ((matches(text, entry.key) || (!alternative.isEmpty() && matches(alternative, entry.key))) &&
            entry.key.size() > foundLength) {
            found = entry.service;
            foundLength = entry.key.size();
        }
    return found;
}

QUrl VLServiceHostURLMatcher::URLFromGitRemoteURL(const QString& remoteURL)
{
    if (SCPURLStringToNSURLTransformer::isSCPURLString(remoteURL))
        return SCPURLStringToNSURLTransformer::URLFromSCPURLString(remoteURL);
    if (remoteURL.startsWith(QLatin1Char('/')))
        return QUrl::fromLocalFile(remoteURL);
    return QUrl(remoteURL);
}

std::shared_ptr<VLService> VLServiceHostURLMatcher::serviceForGitRemoteURL(const QString& remoteURL) const
{
    return remoteURL.isEmpty() ? nullptr : serviceForRemoteURL(URLFromGitRemoteURL(remoteURL));
}

std::optional<QList<std::shared_ptr<VLServiceAccount>>>
VLServiceHostURLMatcher::serviceAccountsForRemoteURL(const QUrl& url) const
{
    if (url.isEmpty())
        return std::nullopt;
    if (url.userName().isEmpty())
        return QList<std::shared_ptr<VLServiceAccount>>();
    const auto service = serviceForRemoteURL(url);
    if (!service)
        return std::nullopt;
    QList<std::shared_ptr<VLServiceAccount>> accounts;
    for (const auto& account : service->allConfiguredServiceAccounts())
        if (!account->isOrganizationAccountType() &&
            defaultUsernameForRemoteURL(*account, url).compare(url.userName(), Qt::CaseInsensitive) == 0)
            accounts.append(account);
    return accounts;
}
