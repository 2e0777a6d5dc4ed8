#pragma once

#include "VLSearchScopeFilter.h"

#include <QList>
#include <optional>

// What one view can be searched by: a display name, its filters in menu order, and an identity of
// its own. The token store keys searches by that identity, never by the name, so two views of one
// kind (the History of two windows) keep apart searches; copies of a scope share its identity.
class VLSearchScope {
public:
    VLSearchScope();

    const QString& identifier() const { return m_identifier; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QList<VLSearchScopeFilter>& filters() const { return m_filters; }
    void setFilters(const QList<VLSearchScopeFilter>& filters) { m_filters = filters; }
    std::optional<VLSearchScopeFilter> filterWithName(const QString& name) const;

private:
    QString m_identifier;
    QString m_name;
    QList<VLSearchScopeFilter> m_filters;
};
