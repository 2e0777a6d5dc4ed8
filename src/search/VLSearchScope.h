#pragma once

#include "VLSearchScopeFilter.h"

#include <QList>
#include <optional>

// What one view can be searched by: a name of its own, the key of its stored searches, and its
// filters in menu order.
class VLSearchScope {
public:
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QList<VLSearchScopeFilter>& filters() const { return m_filters; }
    void setFilters(const QList<VLSearchScopeFilter>& filters) { m_filters = filters; }
    std::optional<VLSearchScopeFilter> filterWithName(const QString& name) const;

private:
    QString m_name;
    QList<VLSearchScopeFilter> m_filters;
};
