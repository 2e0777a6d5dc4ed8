#pragma once

#include "VLOperation.h"
#include "VLTheme.h"

#include <QUrl>

// Reads one theme file; no theme (and no error) when it cannot be read, decoded or carries a name
// no theme file can have.
class LoadThemeOperation : public VLOperation {
public:
    explicit LoadThemeOperation(QUrl url);

    // Read once the operation has finished.
    VLThemePtr theme() const { return m_theme; }

    // The theme of a file, with its file URL set; null for any refusal.
    static VLThemePtr loadThemeFile(const QString& path);

protected:
    void execute() override;

private:
    const QUrl m_url;
    VLThemePtr m_theme;
};
