/*
 * Hands the files of working tree entries over to other applications. Lists of entries are first
 * turned into URLs by VLGitFileIcons, so that the different ways of opening agree on what an entry
 * opens as. The terminal takes the URL of a single entry directly, and is the one case here that
 * presents an error.
 */
#include "VLWorkingCopyRepositoryCommands.h"

#include "VLApplicationChooser.h"
#include "VLGitFileIcons.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLOpenFileController.h"

#include <QUrl>

void VLWorkingCopyRepositoryCommands::openEntriesWithDefaultApplication(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    VLOpenFileController::sharedController().openFilesInDefaultApplication(
        VLGitFileIcons::fileURLsForOpeningFromEntries(entries));
}

void VLWorkingCopyRepositoryCommands::openEntries(const QList<VLGitWorkingTreeEntry>& entries,
                                                  const QString& application)
{
    // With an empty application nothing opens: there is no fall back to the default one.
    if (!application.isEmpty())
        VLOpenFileController::sharedController().openFiles(VLGitFileIcons::fileURLsForOpeningFromEntries(entries),
                                                           application);
}

void VLWorkingCopyRepositoryCommands::openEntriesWithOtherApplication(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    VLApplicationChooser::openFilesInChosenApplication(VLGitFileIcons::fileURLsForOpeningFromEntries(entries));
}

void VLWorkingCopyRepositoryCommands::openEntriesInFinder(const QList<VLGitWorkingTreeEntry>& entries)
{
    VLOpenFileController::sharedController().openFilesInFinder(VLGitFileIcons::fileURLsForOpeningFromEntries(entries));
}

void VLWorkingCopyRepositoryCommands::openEntryInTerminal(const VLGitWorkingTreeEntry& entry)
{
    // A non-null result means failure.
    if (const ErrorPtr error =
            VLOpenFileController::sharedController().openFileInTerminal(entry.absoluteFileURL()))
        presentError(error);
}
