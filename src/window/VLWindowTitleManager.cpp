/*
 * Composes the texts of a window from repository records, refs, counts and names. Small pieces
 * such as the working copy, history and stashes texts are built first, and the window functions
 * return them as title or subtitle. Optional parts are appended to a list along with their
 * punctuation, and joined() then sets the spaces. Where a repository pointer may be null, the
 * result is none instead of an empty text. windowTitleWithSubtitle finally puts title and subtitle
 * into one line.
 */
#include "VLWindowTitleManager.h"

#include "VLGitBranch.h"
#include "VLGitFileRevision.h"
#include "VLGitHelpers.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLGitWorkingTree.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Holds no spaces of its own, because joined() or the surrounding pattern puts one on either side.
const QString Separator = QStringLiteral("\u2013");

QString localized(const char* text)
{
    // The class name is the context under which a translation is looked up. Without an installed
    // translation the English text comes back unchanged.
    return QCoreApplication::translate("VLWindowTitleManager", text);
}

// Parts are joined with one space, the separator being a part of its own.
QString joined(const QStringList& parts)
{
    return parts.join(QLatin1Char(' '));
}

QString lastPathComponent(const QString& path)
{
    // Works on the text of the path and not on the disk, so a file that no longer exists still
    // gets its name: "src/app.c" gives "app.c". A path ending in a slash gives an empty text.
    return QFileInfo(path).fileName();
}

} // namespace

QString VLWindowTitleManager::defaultServicesWindowTitle()
{
    return localized("Services");
}

QString VLWindowTitleManager::defaultServicesWindowSubtitle()
{
    return localized("");
}

QString VLWindowTitleManager::defaultServicesWindowTitleForServiceAccount(const QString& username,
                                                                          const QString& serviceName)
{
    return joined({username, QStringLiteral("(%1)").arg(serviceName)});
}

QString VLWindowTitleManager::defaultServicesWindowSubtitleForServiceAccount()
{
    return localized("Account Settings");
}

QString VLWindowTitleManager::serviceRepositoriesWindowSubtitleForServiceAccount(quint64 numberOfRepositories)
{
    // Zero takes the plural, "0 Repositories". The number is inserted after translation, so a
    // translated text can place %1 where its grammar wants it.
    return numberOfRepositories == 1 ? localized("1 Repository")
                                     : localized("%1 Repositories").arg(numberOfRepositories);
}

QString VLWindowTitleManager::servicePublicKeysWindowSubtitleForServiceAccount(quint64 numberOfPublicKeys)
{
    return numberOfPublicKeys == 1 ? localized("1 Public Key")
                                   : localized("%1 Public Keys").arg(numberOfPublicKeys);
}

QString VLWindowTitleManager::bookmarksWindowTitle()
{
    return localized("Repositories");
}

QString VLWindowTitleManager::displayTitleForRepository(const VLGitRepository& repository)
{
    // Two windows of repositories under one name would read alike.
    const QString title = VLGitViewHelpers::displayTitleForRepository(repository);
    // An empty folder means that the title needs no addition. Otherwise "shop" with the folder
    // "work/shop" becomes "shop (work/shop)".
    const QString folder = VLGitViewHelpers::distinguishingFolderForRepository(repository);
    return folder.isEmpty() ? title : joined({title, QStringLiteral("(%1)").arg(folder)});
}

std::optional<QString> VLWindowTitleManager::displayTitleForRef(const VLGitRef* ref)
{
    // None lets the caller leave out the punctuation around the title too, as the reflog subtitle
    // does.
    if (!ref)
        return std::nullopt;
    return VLGitViewHelpers::displayTitleForRef(*ref);
}

QString VLWindowTitleManager::displayTitleForWorkingCopyStatusOfRepository(const VLGitRepository& repository)
{
    const quint64 changed = quint64(repository.workingTree().numberOfChangedWorkingTreeEntries());
    const QString changedFiles =
        changed == 1 ? QStringLiteral("1 Changed File") : QStringLiteral("%1 Changed Files").arg(changed);
    // Without a head title the dash must go as well: "Working Copy (main – 2 Changed Files)"
    // shrinks to "Working Copy (2 Changed Files)". The three values are passed to a single arg()
    // call, which replaces all markers in one pass. With chained calls, a branch name containing
    // "%2" would itself be filled in.
    if (const QString head = VLGitViewHelpers::displayTitleForHEADOfRepository(repository); !head.isEmpty())
        return joined({QStringLiteral("Working Copy"),
                       QStringLiteral("(%1 %2 %3)").arg(head, Separator, changedFiles)});
    return joined({QStringLiteral("Working Copy"), QStringLiteral("(%1)").arg(changedFiles)});
}

QString VLWindowTitleManager::displayTitleForHistoryStatus(const HistoryStatus& status)
{
    QStringList parts;
    // The tracking ref wins over the revisions: "main" and "origin/main" with the tracking ref
    // "main" read just "main". "History" is left for a status that names neither.
    if (status.trackingRefName)
        parts << *status.trackingRefName;
    else if (!status.revisions.isEmpty())
        parts << status.revisions.join(QStringLiteral(", "));
    else
        parts << QStringLiteral("History");
    // Zero is a real count and shows as "(0 Commits)". A negative count leaves the parentheses
    // out.
    if (status.numberOfCommits >= 0)
        parts << (status.numberOfCommits == 1 ? QStringLiteral("(1 Commit)")
                                              : QStringLiteral("(%1 Commits)").arg(status.numberOfCommits));
    return joined(parts);
}

QString VLWindowTitleManager::displayTitleForStashesCount(quint64 numberOfStashes)
{
    // The count is shown even when it is zero, as "Stashes (0 Stashes)".
    return joined({QStringLiteral("Stashes"), numberOfStashes == 1
                                                  ? QStringLiteral("(1 Stash)")
                                                  : QStringLiteral("(%1 Stashes)").arg(numberOfStashes)});
}

QString VLWindowTitleManager::workingCopyWindowTitleWithRepository(const VLGitRepository& repository)
{
    return displayTitleForRepository(repository);
}

QString VLWindowTitleManager::workingCopyWindowSubtitleWithRepository(const VLGitRepository& repository)
{
    return displayTitleForWorkingCopyStatusOfRepository(repository);
}

std::optional<QString> VLWindowTitleManager::historyWindowTitle(const VLGitRepository* repository)
{
    if (!repository)
        return std::nullopt;
    return displayTitleForRepository(*repository);
}

std::optional<QString> VLWindowTitleManager::historyWindowSubtitle(const VLGitRepository* repository,
                                                                   const HistoryStatus& status)
{
    if (!repository)
        return std::nullopt;
    return displayTitleForHistoryStatus(status);
}

std::optional<QString> VLWindowTitleManager::stashesWindowTitle(const VLGitRepository* repository)
{
    // The title depends on the repository alone, so stashes share the history's title and its
    // answer to null.
    return historyWindowTitle(repository);
}

std::optional<QString> VLWindowTitleManager::stashesWindowSubtitle(const VLGitRepository* repository,
                                                                   quint64 numberOfStashes)
{
    // The repository just decides whether there is a subtitle, while the count comes from the
    // caller.
    if (!repository)
        return std::nullopt;
    return displayTitleForStashesCount(numberOfStashes);
}

QString VLWindowTitleManager::reflogWindowSubtitleWithRef(const VLGitRef* ref)
{
    QStringList parts{QStringLiteral("Reflog")};
    // A null ref adds no part, so the text is "Reflog" without empty parentheses.
    if (const auto title = displayTitleForRef(ref))
        parts << localized("(%1)").arg(*title);
    return joined(parts);
}

QString VLWindowTitleManager::pullRequestsWindowSubtitle()
{
    return QStringLiteral("Pull Requests");
}

QString VLWindowTitleManager::fileHistoryWindowSubtitleWithFilePath(const QString& filePath)
{
    QStringList parts{QStringLiteral("File History")};
    // The dash is added together with the file name, so an empty path leaves no dash at the end.
    if (!filePath.isEmpty())
        parts << Separator << lastPathComponent(filePath);
    return joined(parts);
}

QString VLWindowTitleManager::blobWindowSubtitleWithFileRevision(const VLGitFileRevision* fileRevision)
{
    QStringList parts{QStringLiteral("Blob")};
    // The working tree must be tested before the general case, which would accept it too and
    // shorten its revision like a commit hash. A null file revision passes both branches and
    // leaves "Blob". In the second form one arg() call takes name and hash together, so a "%2" in
    // a file name stays as it is.
    if (fileRevision && fileRevision->revision() == VLGitHelpers::workingTreeRevision())
        parts << Separator
              << localized("%1 in the working copy").arg(lastPathComponent(fileRevision->filePath()));
    else if (fileRevision)
        parts << Separator
              << localized("%1@%2").arg(
                     lastPathComponent(fileRevision->filePath()),
                     VLGitViewHelpers::shortCommitHashFromCommitHash(fileRevision->revision()));
    return joined(parts);
}

QString VLWindowTitleManager::commitWindowSubtitleWithRevision(const QString& revision)
{
    QStringList parts{QStringLiteral("Commit")};
    // Skipping an empty revision also avoids a trailing space, since joined() would put one before
    // an empty part.
    if (!revision.isEmpty())
        parts << VLGitViewHelpers::shortCommitHashFromCommitHash(revision);
    return joined(parts);
}

QString VLWindowTitleManager::treeWindowSubtitleWithRevision(const QString& revision)
{
    QStringList parts{QStringLiteral("Tree")};
    if (!revision.isEmpty())
        parts << VLGitViewHelpers::shortCommitHashFromCommitHash(revision);
    return joined(parts);
}

QString VLWindowTitleManager::repositorySettingsWindowSubtitle()
{
    return localized("Settings");
}

QString VLWindowTitleManager::remoteSettingsWindowSubtitleWithRemoteName(const QString& remoteName)
{
    return joined({localized("Remote Settings"), QStringLiteral("(%1)").arg(remoteName)});
}

QString VLWindowTitleManager::submoduleSettingsWindowSubtitleWithSubmoduleName(const QString& submoduleName)
{
    // The name is shown whole, not cut to its last component as file paths are: "lib/a b" gives
    // "Submodule Settings (lib/a b)".
    return joined({localized("Submodule Settings"), QStringLiteral("(%1)").arg(submoduleName)});
}

QString VLWindowTitleManager::windowTitleWithSubtitle(const QString& title, const QString& subtitle)
{
    // Without this check a window that has no subtitle would show its title with a dash and
    // nothing after it.
    return subtitle.isEmpty() ? title : joined({title, Separator, subtitle});
}
