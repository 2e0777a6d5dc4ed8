#pragma once

#include "VLOperation.h"
#include "VLTheme.h"

#include <QUrl>

// Gives a theme's file a new name: the new file is written first, then the old one removed, so no
// failure loses the theme. A name no theme file can carry is refused, and so is an existing file
// of the new name unless it is the theme's own file (a change of letter case only). The theme
// object itself is left alone; the queue renames it once the files are done.
class RenameThemeOperation : public VLOperation {
public:
    RenameThemeOperation(const VLTheme& theme, QUrl fileURL, QString newThemeName);

    // The new file, once the operation has succeeded.
    QUrl newFileURL() const { return m_newFileURL; }

protected:
    void execute() override;

private:
    const VLTheme m_theme;
    const QUrl m_fileURL;
    const QString m_newThemeName;
    QUrl m_newFileURL;
};
