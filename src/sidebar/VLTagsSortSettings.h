#pragma once

#include <QMetaType>
#include <QString>

// The order of the sidebar's tags: 1 by name ascending, 2 descending (any other value sorts
// ascending). The identifier changes exactly when the mode does.
class VLTagsSortSettings {
public:
    explicit VLTagsSortSettings(qint64 tagsSortMode = 1)
        : m_tagsSortMode(tagsSortMode)
    {
    }

    qint64 tagsSortMode() const { return m_tagsSortMode; }
    void setTagsSortMode(qint64 tagsSortMode) { m_tagsSortMode = tagsSortMode; }
    bool sortsDescending() const { return m_tagsSortMode == 2; }
    QString identifier() const;
    QString description() const;
    // The mode stored in user defaults.
    static VLTagsSortSettings currentTagsSortSettings();

private:
    qint64 m_tagsSortMode;
};
Q_DECLARE_METATYPE(VLTagsSortSettings)
