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

void VLLocateRepositoryOperation::executeBookmarkOperation()
{
    const QString path = m_folderURL.toLocalFile();
    // Only the top of a working tree or a Git directory: a folder inside one is no repository of
    // its own, and pointing there would act on the enclosing one.
    const auto git = ZODivRepository::repositoryAtPath(path);
    ErrorPtr error;
    context()->performAndWait([&] {
        const auto bookmark = bookmarkWithID(m_bookmarkID, &error);
        if (!bookmark)
            return;
        const auto repository = bookmark->isBookmark() ? bookmark->repository() : nullptr;
        if (!repository) {
            error =
                refusal(tr("“%1” is a group.").arg(bookmark->name()), tr("Only a repository has a folder."));
            return;
        }
        const QString name = bookmark->name().isEmpty() ? repository->name() : bookmark->name();
        if (path.isEmpty() || !git.isValid()) {
            error = refusal(tr("“%1” is not a Git repository.").arg(path),
                            tr("Choose the folder “%1” was moved to: the top folder of its working copy, or "
                               "its Git directory if it has no working copy.")
                                .arg(name));
            return;
        }
        const auto listed =
            VLGitRepository::fetchRepositoryWithFileURL(KDFileURL(git.path()), *context(), &error);
        if (error)
            return;
        if (listed && listed->objectID() != repository->objectID()) {
            const auto other = listed->bookmark();
            error =
                refusal(tr("“%1” is already in the list.").arg(git.path()),
                        tr("It is the repository “%1”, and a repository is listed once. Choose the folder "
                           "“%2” was moved to.")
                            .arg(other && !other->name().isEmpty() ? other->name() : listed->name(), name));
            return;
        }
        if (git.isBare()) {
            repository->setWorkingTreeDirectoryURL(QUrl());
            repository->setGitDirectoryURL(KDFileURL(git.path()));
        } else {
            repository->setWorkingTreeDirectoryURL(KDFileURL(git.path()));
            repository->setGitDirectoryURL(KDFileURL(git.gitDirectoryPath()));
        }
        repository->setValid(true);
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
