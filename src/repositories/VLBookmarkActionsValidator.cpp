/*
 * Registers a check for each command name, answered from the bookmarks set at that moment.
 * Commands aimed at one bookmark go through singleBookmark, which rules out an empty or multiple
 * selection; the open commands then hand the bookmark's repository, or its folder, to a further
 * validator.
 */
#include "VLBookmarkActionsValidator.h"

#include "VLBookmark.h"
#include "VLGitRepository.h"
#include "VLOpenFilesActionValidator.h"
#include "VLOpenRepositoryActionValidator.h"

void VLBookmarkActionsValidator::registerActions()
{
    // These capture this and read m_bookmarks when asked, so a later setBookmarks takes effect
    // without registering again.
    const auto open = [this](QAction*) { return validateOpenBookmark(); };
    const auto openExternally = [this](QAction*) { return validateOpenBookmarkInExternalApp(); };
    const auto always = [](QAction*) { return true; };
    const auto notRoot = [this](QAction*) {
        const auto bookmark = singleBookmark();
        return bookmark && !bookmark->isRootBookmark();
    };
    for (const char* action : {"openBookmark:", "openRepository:", "openRepositoryInNewWindow:"})
        registerAction(QString::fromLatin1(action), open);
    for (const char* action : {"openInFinder:", "openInTerminal:"})
        registerAction(QString::fromLatin1(action), openExternally);
    // The add menu's commands are always there.
    for (const char* action : {"addBookmark:", "createRepository:", "addBookmarkFolder:"})
        registerAction(QString::fromLatin1(action), always);
    registerAction(QStringLiteral("deleteBookmark:"), notRoot);
    registerAction(QStringLiteral("renameBookmark:"), notRoot);
    // Only a repository whose folder is gone needs to be found again.
    registerAction(QStringLiteral("locateBookmark:"), [this](QAction*) {
        const auto bookmark = singleBookmark();
        // Anything that is not a bookmark gives null here, so the command stays off for folders.
        const auto repository = bookmark && bookmark->isBookmark() ? bookmark->repository() : nullptr;
        return repository && !repository->isValid();
    });
    // The plural form takes any non-empty selection, and unlike deleteBookmark: it does not look
    // for the root.
    registerAction(QStringLiteral("deleteBookmarks:"), [this](QAction*) { return !m_bookmarks.isEmpty(); });
    registerAction(QStringLiteral("sortChildBookmarksByName:"), [this](QAction*) {
        const auto bookmark = singleBookmark();
        return bookmark && !bookmark->isBookmark();
    });
    // Sorting the siblings needs a parent, so a bookmark without one is refused.
    registerAction(QStringLiteral("sortBookmarksInParentFolderByName:"), [this](QAction*) {
        const auto bookmark = singleBookmark();
        return bookmark && bookmark->parent();
    });
}

std::shared_ptr<VLBookmark> VLBookmarkActionsValidator::singleBookmark() const
{
    // Two bookmarks give null just as none does.
    return m_bookmarks.size() == 1 ? m_bookmarks.first() : nullptr;
}

bool VLBookmarkActionsValidator::validateOpenBookmark() const
{
    const auto bookmark = singleBookmark();
    const auto repository = bookmark ? bookmark->repository() : nullptr;
    // A repository whose folder is gone would open on a page that only says so, away from the
    // row's Locate; one being cloned opens on its progress.
    return repository && (repository->isValid() || repository->isCloning()) &&
           VLOpenRepositoryActionValidator(repository).validate();
}

bool VLBookmarkActionsValidator::validateOpenBookmarkInExternalApp() const
{
    const auto bookmark = singleBookmark();
    const auto repository = bookmark ? bookmark->repository() : nullptr;
    // Neither isValid nor isCloning is asked here; the folder's URL alone goes to the validator.
    return repository && VLOpenFilesActionValidator({repository->fileURL()}).validate();
}
