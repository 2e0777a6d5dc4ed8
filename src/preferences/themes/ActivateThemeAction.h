#pragma once

#include "VLAction.h"
#include "VLTheme.h"

class UserDefaults;

// Makes the theme the active theme of the key's appearance; the other appearance keeps its own.
class ActivateThemeAction : public VLAction {
public:
    ActivateThemeAction(VLThemePtr theme, QString userDefaultsKey, UserDefaults& userDefaults);

protected:
    void main() override;

private:
    const VLThemePtr m_theme;
    const QString m_userDefaultsKey;
    UserDefaults& m_userDefaults;
};
