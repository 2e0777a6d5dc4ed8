#pragma once

#include "VLOperation.h"
#include "VLTheme.h"

#include <QUrl>

// Writes a copy of the theme, as taken at construction, to the file in one step (temporary file,
// then rename), so a failure leaves the old file as it was. It refuses an existing file unless
// told to replace it.
class WriteThemeOperation : public VLOperation {
public:
    WriteThemeOperation(QUrl url, const VLTheme& theme, bool replacesExistingFile = true);

    // Writes the theme's text to the path in one step; the error names the path.
    static bool writeThemeFile(const QString& path, const VLTheme& theme, ErrorPtr* error);

protected:
    void execute() override;

private:
    const QUrl m_url;
    const VLTheme m_theme;
    const bool m_replacesExistingFile;
};
