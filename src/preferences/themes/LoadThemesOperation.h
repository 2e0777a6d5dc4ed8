#pragma once

#include "VLOperation.h"
#include "VLTheme.h"

#include <QList>
#include <QUrl>

// Reads every "*.veltotheme" file of a folder (hidden files skipped), oldest first: birth time
// where the file system keeps it, else the modification time, then the file name. Of files that
// repeat a name or an identifier the oldest wins and the others are invalid, as is a file whose
// theme carries a name no theme file can have. Files that do not decode are passed over.
class LoadThemesOperation : public VLOperation {
public:
    explicit LoadThemesOperation(QUrl url);

    // Read once the operation has finished; each theme knows its file.
    const QList<VLThemePtr>& themes() const { return m_themes; }
    const QList<QUrl>& invalidThemeURLs() const { return m_invalidThemeURLs; }

protected:
    // Reads the folder anew, forgetting what an earlier read found.
    void execute() override;
    const QUrl& folderURL() const { return m_url; }

private:
    const QUrl m_url;
    QList<VLThemePtr> m_themes;
    QList<QUrl> m_invalidThemeURLs;
};
