/*
 * Deletes a list of theme files one after another, and turns the first failed removal of a file
 * that still exists into an error with that file's name and path.
 */
#include "RemoveThemesOperation.h"

#include "VLThemeErrors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

RemoveThemesOperation::RemoveThemesOperation(QList<QUrl> urls)
    : m_urls(std::move(urls))
{
}

void RemoveThemesOperation::execute()
{
    for (const QUrl& url : m_urls) {
        // The same QFile object is asked afterwards for its errorString().
        QFile file(url.toLocalFile());
        // A file already gone (removed outside Velto) is what the removal wants.
        if (file.remove() || !file.exists())
            continue;
        return finishWithError(VLThemeErrors::error(
            VLThemesErrorCode::RemoveFailed,
            QCoreApplication::translate("ThemeQueue", "The theme file “%1” could not be removed.")
                .arg(QFileInfo(url.toLocalFile()).fileName()),
            file.errorString(), url.toLocalFile()));
    }
}
