#pragma once

#include "Error.h"

#include <QHash>
#include <QReadWriteLock>
#include <functional>

// Keys of an error definition.
inline constexpr char KDErrorDefinitionCodeKey[] = "code";
inline constexpr char KDErrorDefinitionNameKey[] = "name";
inline constexpr char KDErrorDefinitionDescriptionKey[] = "description";
inline constexpr char KDErrorDefinitionFailureReasonKey[] = "failure_reason";
inline constexpr char KDErrorDefinitionFailureReasonKeysKey[] = "failure_reason_keys";

// Registry of the texts of each error domain's codes; every error of a registered
// domain is made here so that it carries its texts. Usable from any thread.
class KDErrorManager {
public:
    static KDErrorManager& sharedManager();

    // Registers a domain's definitions; a second registration of a domain is ignored.
    void addErrorDefinitions(const QList<QVariantMap>& definitions, const QString& domain);
    // The same, with the definitions made at the domain's first look-up: a run makes errors of few
    // domains, if any, and the texts of all would stay for nothing.
    void addErrorDefinitions(const QString& domain, std::function<QList<QVariantMap>()> makeDefinitions);
    std::optional<QVariantMap> definition(const QString& domain, int code) const;

    // An error with exactly this domain, code and user info, and the definition's texts
    // where the user info brings none of its own.
    ErrorPtr errorWithDomain(const QString& domain, int code, const QVariantMap& userInfo = {}) const;

private:
    // With the write lock held.
    void insertDefinitions(const QList<QVariantMap>& definitions, const QString& domain) const;
    std::optional<QVariantMap> foundDefinition(const QString& domain, int code) const;

    mutable QReadWriteLock m_lock;
    mutable QHash<QString, QHash<int, QVariantMap>> m_definitions;
    mutable QHash<QString, std::function<QList<QVariantMap>()>> m_definitionMakers;
};
