#include "KDErrorManager.h"

KDErrorManager& KDErrorManager::sharedManager()
{
    static KDErrorManager manager;
    return manager;
}

void KDErrorManager::addErrorDefinitions(const QList<QVariantMap>& definitions, const QString& domain)
{
    QWriteLocker locker(&m_lock);
    if (m_definitions.contains(domain) || m_definitionMakers.contains(domain))
        return;
    insertDefinitions(definitions, domain);
}

void KDErrorManager::addErrorDefinitions(const QString& domain,
                                         std::function<QList<QVariantMap>()> makeDefinitions)
{
    QWriteLocker locker(&m_lock);
    if (m_definitions.contains(domain) || m_definitionMakers.contains(domain))
        return;
    m_definitionMakers.insert(domain, std::move(makeDefinitions));
}

void KDErrorManager::insertDefinitions(const QList<QVariantMap>& definitions, const QString& domain) const
{
    QHash<int, QVariantMap>& byCode = m_definitions[domain];
    for (const QVariantMap& definition : definitions)
        byCode.insert(definition.value(KDErrorDefinitionCodeKey).toInt(), definition);
}

std::optional<QVariantMap> KDErrorManager::definition(const QString& domain, int code) const
{
    {
        QReadLocker locker(&m_lock);
        if (!m_definitionMakers.contains(domain))
            return foundDefinition(domain, code);
    }
    QWriteLocker locker(&m_lock);
    // Another thread may have made them meanwhile.
    if (const std::function<QList<QVariantMap>()> make = m_definitionMakers.take(domain))
        insertDefinitions(make(), domain);
    return foundDefinition(domain, code);
}

std::optional<QVariantMap> KDErrorManager::foundDefinition(const QString& domain, int code) const
{
    const auto domainIt = m_definitions.constFind(domain);
    if (domainIt == m_definitions.cend())
        return std::nullopt;
    const auto it = domainIt->constFind(code);
    if (it == domainIt->cend())
        return std::nullopt;
    return *it;
}

ErrorPtr KDErrorManager::errorWithDomain(const QString& domain, int code, const QVariantMap& userInfo) const
{
    QVariantMap info = userInfo;
    if (const std::optional<QVariantMap> found = definition(domain, code)) {
        if (!info.contains(ErrorDescriptionKey))
            info.insert(ErrorDescriptionKey, found->value(KDErrorDefinitionDescriptionKey).toString());
        if (!info.contains(ErrorFailureReasonKey)) {
            QString reason = found->value(KDErrorDefinitionFailureReasonKey).toString();
            const QStringList keys = found->value(KDErrorDefinitionFailureReasonKeysKey).toStringList();
            // Placeholders are filled one at a time so that a value holding "%@" stays as it is.
            qsizetype from = 0;
            for (const QString& key : keys) {
                const qsizetype at = reason.indexOf(QStringLiteral("%@"), from);
                if (at < 0)
                    break;
                const QString value = userInfo.value(key).toString();
                reason.replace(at, 2, value);
                from = at + value.size();
            }
            info.insert(ErrorFailureReasonKey, reason);
        }
    }
    return Error::make(domain, code, info);
}
