#pragma once

#include <QString>

// One way of searching a scope ("Message", "Author"...): what the field's menu and placeholder say,
// and whether the field searches while the user types.
class VLSearchScopeFilter {
public:
    VLSearchScopeFilter(QString name, QString displayName, QString pluralizedDisplayName, QString placeholder);

    const QString& name() const { return m_name; }
    const QString& displayName() const { return m_displayName; }
    const QString& pluralizedDisplayName() const { return m_pluralizedDisplayName; }
    const QString& placeholder() const { return m_placeholder; }
    // False: the text is searched only on Return or when editing ends.
    bool shouldLiveUpdate() const { return m_shouldLiveUpdate; }
    void setShouldLiveUpdate(bool liveUpdate) { m_shouldLiveUpdate = liveUpdate; }

    bool operator==(const VLSearchScopeFilter& other) const { return m_name == other.m_name; }

private:
    QString m_name;
    QString m_displayName;
    QString m_pluralizedDisplayName;
    QString m_placeholder;
    bool m_shouldLiveUpdate = true;
};
