/*
 * Hands file URLs to one process-wide opener callback, set through setFileOpener, and splits a
 * default-application request so that files the desktop would run go to the editor instead.
 */
#include "VLGitRepositoryController.h"

#include <QFileInfo>
#include <QUrl>

namespace {

VLGitRepositoryController::FileOpener& fileOpener()
{
    static VLGitRepositoryController::FileOpener opener;
    return opener;
}

// A default application would run these: they open as text instead.
bool opensInEditor(const QUrl& fileURL)
{
    // isFile() keeps directories out of this test: they usually carry the execute bit too.
    const QFileInfo info(fileURL.toLocalFile());
    return (info.isFile() && info.isExecutable()) || info.suffix() == QLatin1String("desktop");
}

} // namespace

void VLGitRepositoryController::setFileOpener(FileOpener opener)
{
    fileOpener() = std::move(opener);
}

void VLGitRepositoryController::openFiles(FileOpening opening, const QList<QUrl>& fileURLs,
                                          const QString& application)
{
    if (fileURLs.isEmpty() || !fileOpener())
        return;
    if (opening != FileOpening::DefaultApplication) {
        fileOpener()(opening, fileURLs, application);
        return;
    }
    // For a.txt, an executable run.sh and b.png, the opener gets run.sh alone as Editor, then
    // a.txt and b.png together.
    QList<QUrl> plainFileURLs;
    for (const QUrl& fileURL : fileURLs) {
        if (opensInEditor(fileURL))
            fileOpener()(FileOpening::Editor, {fileURL}, {});
        else
            plainFileURLs.append(fileURL);
    }
    if (!plainFileURLs.isEmpty())
        fileOpener()(FileOpening::DefaultApplication, plainFileURLs, {});
}
