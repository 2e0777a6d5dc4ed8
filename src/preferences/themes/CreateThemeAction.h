#pragma once

#include "VLAction.h"
#include "VLTheme.h"

#include <QUrl>

class UserDefaults;

// Makes a new theme from the default of the key's appearance and makes it that appearance's
// active theme. A name no theme file can carry, or a file already there, fails the action.
class CreateThemeAction : public VLAction {
public:
    CreateThemeAction(QString name, QUrl fileURL, QString userDefaultsKey, UserDefaults& userDefaults);

    // The new theme, once main has made it.
    const VLThemePtr& theme() const { return m_theme; }

protected:
    void main() override;

private:
    const QString m_name;
    const QUrl m_fileURL;
    const QString m_userDefaultsKey;
    VLThemePtr m_theme;
    UserDefaults& m_userDefaults;
};
