/*
 * Repoints a repository record at the folder the user chose, or back at the pair of directories it
 * had before. The folder is inspected on disk first; lookup, checks, change and save then run in
 * one block on the context. Each check leaves that block ahead of the setters, so a refusal
 * changes nothing. The block reports through a shared error variable, which decides whether the
 * operation ends with an error or posts the update notification.
 */
#include "VLLocateRepositoryOperation.h"

#include "Assert.h"
#include "KDURLAdditions.h"
#include "VLAppErrors.h"
#include "VLBookmark.h"
#include "VLBookmarkNotificationManager.h"
#include "VLGitRepository.h"
#include "ZODivRepository.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VLLocateRepositoryOperation", text);
}

ErrorPtr refusal(const QString& description, const QString& reason)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationValidationError,
        {{ErrorDescriptionKey, description}, {ErrorFailureReasonKey, reason}});
}

} // namespace

VLLocateRepositoryOperation::VLLocateRepositoryOperation(std::shared_ptr<ManagedObjectContext> context,
                                                         ObjectID bookmarkID, QUrl folderURL)
    : VLBookmarkOperation(std::move(context))
    , m_bookmarkID(std::move(bookmarkID))
    , m_folderURL(std::move(folderURL))
{
    VL_PARAMETER_ASSERT(!m_bookmarkID.isNull(), "bookmarkID");
}

VLLocateRepositoryOperation::VLLocateRepositoryOperation(std::shared_ptr<ManagedObjectContext> context,
                                                         ObjectID bookmarkID, QUrl workingTreeDirectoryURL,
                                                         QUrl gitDirectoryURL)
    : VLBookmarkOperation(std::move(context))
    , m_bookmarkID(std::move(bookmarkID))
    , m_workingTreeDirectoryURL(std::move(workingTreeDirectoryURL))
    , m_gitDirectoryURL(std::move(gitDirectoryURL))
{
    VL_PARAMETER_ASSERT(!m_bookmarkID.isNull(), "bookmarkID");
    // The working tree may be empty, as for a bare repository, but then the path to look up is
    // taken from the Git directory.
    VL_PARAMETER_ASSERT(!m_gitDirectoryURL.isEmpty(), "gitDirectoryURL");
}

void VLLocateRepositoryOperation::executeBookmarkOperation()
{
    // An empty folder URL stands for a return to earlier directories. The path is then the old
    // working tree, or the Git directory if there was no working tree.
    const bool isReturning = m_folderURL.isEmpty();
    const QString path =
        isReturning ? (m_workingTreeDirectoryURL.isEmpty() ? m_gitDirectoryURL : m_workingTreeDirectoryURL)
                          .toLocalFile()
                    : m_folderURL.toLocalFile();
    // Only the top of a working tree or a Git directory: a folder inside one is no repository of
    // its own, and pointing there would act on the enclosing one.
    const auto git = ZODivRepository::repositoryAtPath(path);
    ErrorPtr error;
    context()->performAndWait([&] {
        const auto bookmark = bookmarkWithID(m_bookmarkID, &error);
        if (!bookmark)
            return;
        // A group and a bookmark without a repository record both give null here and get the same
        // refusal.
        const auto repository = bookmark->isBookmark() ? bookmark->repository() : nullptr;
        if (!repository) {
            error =
                refusal(tr("“%1” is a group.").arg(bookmark->name()), tr("Only a repository has a folder."));
            return;
        }
        const QString name = bookmark->name().isEmpty() ? repository->name() : bookmark->name();
        // toLocalFile gives an empty string for a URL that is not a local file, so such a choice
        // is refused here too. A return skips this check because its folders may be gone.
        if (!isReturning && (path.isEmpty() || !git.isValid())) {
            error = refusal(tr("“%1” is not a Git repository.").arg(path),
                            tr("Choose the folder “%1” was moved to: the top folder of its working copy, or "
                               "its Git directory if it has no working copy.")
                                .arg(name));
            return;
        }
        const QString folder = isReturning ? path : git.path();
        // A null result without an error means that no record has this folder, so the error, not
        // the pointer, tells whether the lookup failed.
        const auto listed =
            VLGitRepository::fetchRepositoryWithFileURL(KDFileURL(folder), *context(), &error);
        if (error)
            return;
        // Finding the bookmark's own record is no conflict, so choosing the folder it already
        // names passes. Another record is refused even without a bookmark; the message then uses
        // the record's own name.
        if (listed && listed->objectID() != repository->objectID()) {
            const auto other = listed->bookmark();
            const QString reason =
                tr("It is the repository “%1”, and a repository is listed once.")
                    .arg(other && !other->name().isEmpty() ? other->name() : listed->name());
            error = refusal(tr("“%1” is already in the list.").arg(folder),
                            isReturning ? reason
                                        : reason + QLatin1Char(' ') +
                                              tr("Choose the folder “%1” was moved to.").arg(name));
            return;
        }
        if (isReturning) {
            repository->setWorkingTreeDirectoryURL(m_workingTreeDirectoryURL);
            repository->setGitDirectoryURL(m_gitDirectoryURL);
        } else if (git.isBare()) {
            // Cleared so that a working tree from the earlier location does not stay on a record
            // that is now bare.
            repository->setWorkingTreeDirectoryURL(QUrl());
            repository->setGitDirectoryURL(KDFileURL(git.path()));
        } else {
            repository->setWorkingTreeDirectoryURL(KDFileURL(git.path()));
            repository->setGitDirectoryURL(KDFileURL(git.gitDirectoryPath()));
        }
        // Returned to folders that are gone, the record is missing again, as it was.
        repository->setValid(git.isValid());
        saveContext(&error);
    });
    if (error) {
        finishWithError(error);
        return;
    }
    VLUpdateChangeset changeset;
    changeset.addUpdatedObjectIDs({m_bookmarkID});
    VLBookmarkNotificationManager::sharedManager().postBookmarksDidUpdateNotificationWithChangeset(changeset);
}
