#pragma once

#include "VLAction.h"
#include "VLTheme.h"

#include <QUrl>

// Gives the theme and its file a new name; the renamed theme becomes the active theme of the
// key's appearance.
class RenameThemeAction : public VLAction {
public:
    RenameThemeAction(VLThemePtr theme, QString newName, QString userDefaultsKey, QUrl fileURL);

    // The same theme object, once renamed.
    const VLThemePtr& renamedTheme() const { return m_renamedTheme; }

protected:
    void main() override;

private:
    const VLThemePtr m_theme;
    const QString m_newName;
    const QString m_userDefaultsKey;
    const QUrl m_fileURL;
    VLThemePtr m_renamedTheme;
};
