#pragma once

#include "VLAction.h"
#include "VLTheme.h"

#include <QUrl>

// Writes the theme, as it is now, over its file.
class UpdateThemeAction : public VLAction {
public:
    UpdateThemeAction(VLThemePtr theme, QUrl fileURL);

protected:
    void main() override;

private:
    const VLThemePtr m_theme;
    const QUrl m_fileURL;
};
