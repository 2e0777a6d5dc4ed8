#include "VLWorkingCopyRepositoryCommands.h"

#include "VLApplicationChooser.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLOpenFileController.h"

#include <QUrl>

namespace {

// Every entry's file when at least one of them is there, else none.
QList<QUrl> fileURLsForOpeningFromEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    const bool anyPresent = std::ranges::any_of(entries, &VLGitWorkingTreeEntry::isOnDisk);
    QList<QUrl> fileURLs;
    if (anyPresent) {
        for (const VLGitWorkingTreeEntry& entry : entries)
            fileURLs.append(entry.absoluteFileURL());
    }
    return fileURLs;
}

} // namespace

void VLWorkingCopyRepositoryCommands::openEntriesWithDefaultApplication(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    VLOpenFileController::sharedController().openFilesInDefaultApplication(
        fileURLsForOpeningFromEntries(entries));
}

void VLWorkingCopyRepositoryCommands::openEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                  const QString& application)
{
    if (!application.isEmpty())
        VLOpenFileController::sharedController().openFiles(fileURLsForOpeningFromEntries(entries),
                                                           application);
}

void VLWorkingCopyRepositoryCommands::openEntriesWithOtherApplication(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    VLApplicationChooser::openFilesInChosenApplication(fileURLsForOpeningFromEntries(entries));
}

void VLWorkingCopyRepositoryCommands::openEntriesInFinder(const QList<VLGitWorkingTreeEntry>& entries)
{
    VLOpenFileController::sharedController().openFilesInFinder(fileURLsForOpeningFromEntries(entries));
}

void VLWorkingCopyRepositoryCommands::openEntryInTerminal(const VLGitWorkingTreeEntry& entry)
{
    VLOpenFileController::sharedController().openFileInTerminal(entry.absoluteFileURL());
}
