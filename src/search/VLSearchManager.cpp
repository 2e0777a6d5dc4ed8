#include "VLSearchManager.h"

#include "Assert.h"
#include "NotificationCenter.h"

VLSearchManager& VLSearchManager::sharedManager()
{
    static VLSearchManager manager;
    return manager;
}

QList<VLSearchToken> VLSearchManager::searchTokensForScope(const QString& scopeName) const
{
    return m_tokensByScope.value(scopeName);
}

void VLSearchManager::saveSearchToken(const QString& scopeName, const VLSearchToken& token)
{
    VL_ASSERT_MAIN_THREAD();
    QList<VLSearchToken>& tokens = m_tokensByScope[scopeName];
    const auto stored = std::find_if(tokens.begin(), tokens.end(), [&token](const VLSearchToken& t) {
        return t.identifier == token.identifier;
    });
    if (stored != tokens.end())
        *stored = token;
    else
        tokens.append(token);
    didUpdate(scopeName);
}

void VLSearchManager::removeAllSearchTokens(const QString& scopeName)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_tokensByScope.remove(scopeName))
        didUpdate(scopeName);
}

void VLSearchManager::didUpdate(const QString& scopeName)
{
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLSearchManagerDidUpdateSearchTokensNotification),
                                             this, {{QString::fromLatin1(VLSearchManagerScopeNameKey), scopeName}});
}
