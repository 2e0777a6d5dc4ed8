/*
 * Creates a bookmark for a repository that has none yet, through the bookmark manager, and
 * finishes once the new record's ID has arrived.
 */
#include "VLCreateBookmarkAction.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"

VLCreateBookmarkAction::VLCreateBookmarkAction(std::shared_ptr<VLGitRepository> repository,
                                               std::shared_ptr<ManagedObjectContext> context)
    : VLBookmarkAction(std::move(context))
    , m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

VLCreateBookmarkAction::~VLCreateBookmarkAction() = default;

void VLCreateBookmarkAction::main()
{
    // A repository already bookmarked ends the action at once, without setting m_bookmark.
    if (!m_repository || m_repository->bookmark()) {
        actionDidFinish();
        return;
    }
    bookmarkManager().createBookmarkWithTitle({}, m_repository->objectID(), std::nullopt,
                                              mainQueueIDHandler([this](const ObjectID& bookmarkID) {
                                                  // The bookmark is stored before the finish is
                                                  // reported, so whoever reacts to the finish can
                                                  // already read it.
                                                  m_bookmark = bookmarkWithID(bookmarkID);
                                                  actionDidFinish();
                                              }));
}
