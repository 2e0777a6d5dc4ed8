#pragma once

#include <QString>
#include <functional>

// The kind of value a filter takes.
enum class VLSearchScopeFilterValueType : qint64 {
    Text = 0,
    // A date written as text; the History's filter bar offers date entry for it.
    Date = 1,
};

// One way of searching a scope ("Message", "Author"...): what the field's menu and placeholder say,
// the kind of value it takes, which texts it accepts and when the field searches. Filters compare
// by name.
class VLSearchScopeFilter {
public:
    using ValidationBlock = std::function<bool(const QString& searchString)>;

    VLSearchScopeFilter(QString name, QString displayName, QString pluralizedDisplayName, QString placeholder,
                        VLSearchScopeFilterValueType valueType = VLSearchScopeFilterValueType::Text,
                        ValidationBlock validationBlock = {});

    const QString& name() const { return m_name; }
    const QString& displayName() const { return m_displayName; }
    const QString& pluralizedDisplayName() const { return m_pluralizedDisplayName; }
    const QString& placeholder() const { return m_placeholder; }
    VLSearchScopeFilterValueType valueType() const { return m_valueType; }
    // True without a validation block.
    bool validateSearchString(const QString& searchString) const;
    void setValidationBlock(ValidationBlock validationBlock)
    {
        m_validationBlock = std::move(validationBlock);
    }
    // False: the text is searched only on Return or when editing ends.
    bool shouldLiveUpdate() const { return m_shouldLiveUpdate; }
    void setShouldLiveUpdate(bool liveUpdate) { m_shouldLiveUpdate = liveUpdate; }

    bool operator==(const VLSearchScopeFilter& other) const { return m_name == other.m_name; }

private:
    QString m_name;
    QString m_displayName;
    QString m_pluralizedDisplayName;
    QString m_placeholder;
    VLSearchScopeFilterValueType m_valueType;
    ValidationBlock m_validationBlock;
    bool m_shouldLiveUpdate = true;
};
