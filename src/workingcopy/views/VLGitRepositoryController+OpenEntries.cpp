/*
 * Opens working tree entries in other applications by turning them into file URLs and passing
 * these to openFiles() with the kind of opening. The methods that take a list share one rule for
 * which URLs are passed on.
 */
#include "VLGitRepositoryController.h"

#include "VLGitWorkingTreeEntry.h"

#include <QUrl>

namespace {

// Every entry's file when at least one of them is there, else none.
QList<QUrl> fileURLsForOpeningFromEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    // For an empty list any_of is false, so no URLs result. With one deleted and one present
    // entry, both URLs are returned.
    const bool anyPresent = std::any_of(entries.begin(), entries.end(),
                                        [](const VLGitWorkingTreeEntry& entry) { return !entry.isDeleted(); });
    QList<QUrl> fileURLs;
    if (anyPresent) {
        for (const VLGitWorkingTreeEntry& entry : entries)
            fileURLs.append(entry.absoluteFileURL());
    }
    return fileURLs;
}

} // namespace

void VLGitRepositoryController::openEntriesWithDefaultApplication(const QList<VLGitWorkingTreeEntry>& entries)
{
    openFiles(FileOpening::DefaultApplication, fileURLsForOpeningFromEntries(entries));
}

void VLGitRepositoryController::openEntries(const QList<VLGitWorkingTreeEntry>& entries, const QString& application)
{
    // An empty application name ends the request here, before any URL is built.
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
    // A single entry is passed on without the check for deleted files.
    openFiles(FileOpening::Terminal, {entry.absoluteFileURL()});
}
