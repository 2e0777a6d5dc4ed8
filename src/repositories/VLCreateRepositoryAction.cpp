/*
 * Creates a Git repository in a folder through the repository manager, then loads its record and
 * asks the bookmark manager for a bookmark. The second step starts only when the first succeeded,
 * and the action finishes once the bookmark's ID has arrived. refusalForFileURL() stands apart
 * from this path: it is static, so a caller can ask it without making an action.
 */
#include "VLCreateRepositoryAction.h"

#include "VLAppErrors.h"
#include "VLBookmark.h"
#include "ZODivRepository.h"

#include "VLGitRepository.h"
#include "VLGitRepositoryManager.h"
#include <QCoreApplication>
#include <QDir>

VLCreateRepositoryAction::VLCreateRepositoryAction(QUrl fileURL,
                                                   std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_fileURL(std::move(fileURL))
{
}

VLCreateRepositoryAction::~VLCreateRepositoryAction() = default;

ErrorPtr VLCreateRepositoryAction::refusalForFileURL(const QUrl& fileURL)
{
    const auto repository = ZODivRepository::repositoryWithPath(fileURL.toLocalFile());
    if (!repository.isValid())
        return nullptr;
    // Shortens the home folder to a tilde for the message. With the home /home/me,
    // /home/me/src/app becomes ~/src/app, and /home/me alone becomes ~. The slash in the prefix
    // test keeps /home/me2 unshortened.
    auto path = QDir::cleanPath(repository.path());
    const auto home = QDir::homePath();
    if (path == home || path.startsWith(home + QLatin1Char('/')))
        path = QLatin1Char('~') + path.mid(home.size());
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationValidationError,
        {{ErrorDescriptionKey,
          QCoreApplication::translate("VLCreateRepositoryAction", "Can't create Git repository")},
         {ErrorFailureReasonKey,
          QCoreApplication::translate(
              "VLCreateRepositoryAction",
              "The selected path already belongs to an existing Git repository at “%1”.")
              .arg(path)}});
}

void VLCreateRepositoryAction::main()
{
    std::weak_ptr<VLAction> weakSelf = weak_from_this();
    repositoryManager().createRepositoryAtFileURL(
        m_fileURL, [this, weakSelf](const ObjectID& repositoryID, const ErrorPtr& error) {
            // The action may be gone when the manager answers; this must be checked before any
            // member is touched.
            if (!weakSelf.lock())
                return;
            if (error)
                actionDidFailWithError(error);
            else
                actionDidCreateRepositoryWithID(repositoryID);
        });
}

void VLCreateRepositoryAction::actionDidCreateRepositoryWithID(const ObjectID& repositoryID)
{
    ErrorPtr ignored;
    // A failed lookup is not fatal: createdRepository() is then null, while the bookmark is still
    // requested, as that needs only the ID.
    m_createdRepository = VLGitRepository::repositoryWithID(repositoryID, managedObjectContext(), &ignored);
    // The bookmark operation announces the new bookmark itself.
    bookmarkManager().createBookmarkWithTitle({}, repositoryID, std::nullopt,
                                              mainQueueIDHandler([this](const ObjectID& bookmarkID) {
                                                  m_createdBookmark = bookmarkWithID(bookmarkID);
                                                  actionDidFinish();
                                              }));
}
