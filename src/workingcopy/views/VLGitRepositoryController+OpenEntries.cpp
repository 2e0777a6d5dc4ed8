#include "VLGitRepositoryController.h"

#include "VLGitWorkingTreeEntry.h"

#include <QFileInfo>
#include <QUrl>

namespace {

VLGitRepositoryController::FileOpener& fileOpener()
{
    static VLGitRepositoryController::FileOpener opener;
    return opener;
}

// Every entry's file when at least one of them is there, else none.
QList<QUrl> fileURLsForOpeningFromEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    const bool anyPresent = std::any_of(entries.begin(), entries.end(),
                                        [](const VLGitWorkingTreeEntry& entry) { return !entry.isDeleted(); });
    QList<QUrl> fileURLs;
    if (anyPresent) {
        for (const VLGitWorkingTreeEntry& entry : entries)
            fileURLs.append(entry.absoluteFileURL());
    }
    return fileURLs;
}

// A default application would run these: they open as text instead.
bool opensInEditor(const QUrl& fileURL)
{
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

void VLGitRepositoryController::openEntriesWithDefaultApplication(const QList<VLGitWorkingTreeEntry>& entries)
{
    openFiles(FileOpening::DefaultApplication, fileURLsForOpeningFromEntries(entries));
}

void VLGitRepositoryController::openEntries(const QList<VLGitWorkingTreeEntry>& entries, const QString& application)
{
    if (!application.isEmpty())
        openFiles(FileOpening::Application, fileURLsForOpeningFromEntries(entries), application);
}

void VLGitRepositoryController::openEntriesWithOtherApplication(const QList<VLGitWorkingTreeEntry>& entries)
{
    openFiles(FileOpening::OtherApplication, fileURLsForOpeningFromEntries(entries));
}

void VLGitRepositoryController::openEntriesInFinder(const QList<VLGitWorkingTreeEntry>& entries)
{
    openFiles(FileOpening::FileManager, fileURLsForOpeningFromEntries(entries));
}

void VLGitRepositoryController::openEntryInTerminal(const VLGitWorkingTreeEntry& entry)
{
    openFiles(FileOpening::Terminal, {entry.absoluteFileURL()});
}
