#pragma once

#include "VLAction.h"

#include <QUrl>

// Copies a theme's file, byte for byte, to a file elsewhere; an existing file there is replaced
// only when the user agreed.
class ExportThemeAction : public VLAction {
public:
    ExportThemeAction(QUrl fileURL, QUrl destinationURL, bool replacesFile);

    // The copy in one step (temporary file, then rename), so a failure leaves the destination as
    // it was; the source is read within the size limit of theme files.
    static bool copyThemeFile(const QString& sourcePath, const QString& destinationPath, bool replacesFile,
                              ErrorPtr* error);

protected:
    void main() override;

private:
    const QUrl m_fileURL;
    const QUrl m_destinationURL;
    const bool m_replacesFile;
};
