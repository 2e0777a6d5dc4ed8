#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLBookmarkDescription.h"

#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class ManagedObjectContext;
class VLBookmarkOperation;

// Every change of the bookmark tree runs here, one operation at a time on the bookmark queue.
// Each command edits a context of its own on the given context's store. Asynchronous handlers run
// on a background thread.
class VLBookmarkManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    using IDCompletionHandler = std::function<void(const ObjectID& bookmarkID, const ErrorPtr& error)>;
    using IDsCompletionHandler =
        std::function<void(const std::optional<QList<ObjectID>>& bookmarkIDs, const ErrorPtr& error)>;

    // A manager on the bookmark context manager's background context.
    static VLBookmarkManager defaultManager();
    explicit VLBookmarkManager(std::shared_ptr<ManagedObjectContext> context);

    const std::shared_ptr<ManagedObjectContext>& context() const { return m_context; }

    bool createRootBookmarkIfNeeded(ErrorPtr* error) const;
    // No parent: the root. An index past the end appends. A null ID on failure.
    ObjectID createBookmarkFolderWithTitle(const QString& title,
                                           const std::optional<ObjectID>& parentBookmarkID, qsizetype index,
                                           ErrorPtr* error) const;
    void createBookmarkFolderWithTitle(const QString& title, const std::optional<ObjectID>& parentBookmarkID,
                                       qsizetype index, IDCompletionHandler handler) const;
    // The repository's bookmark, made at the top of the parent (no parent: the root) when it has
    // none; an empty title names it after the repository.
    ObjectID createBookmarkWithTitle(const QString& title, const ObjectID& repositoryID,
                                     const std::optional<ObjectID>& parentBookmarkID, ErrorPtr* error) const;
    void createBookmarkWithTitle(const QString& title, const ObjectID& repositoryID,
                                 const std::optional<ObjectID>& parentBookmarkID,
                                 IDCompletionHandler handler) const;
    // Everything but the root.
    bool deleteAllBookmarks(ErrorPtr* error) const;
    void deleteAllBookmarksWithCompletionHandler(CompletionHandler handler) const;
    bool deleteBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs, ErrorPtr* error) const;
    void deleteBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs, CompletionHandler handler) const;
    bool renameBookmark(const ObjectID& bookmarkID, const QString& title, ErrorPtr* error) const;
    void renameBookmark(const ObjectID& bookmarkID, const QString& title, CompletionHandler handler) const;
    // The repository of a bookmark whose folder was moved, found at the folder (see
    // VLLocateRepositoryOperation).
    void locateRepositoryOfBookmark(const ObjectID& bookmarkID, const QUrl& folderURL,
                                    CompletionHandler handler) const;
    // The record put back at the folders it named before a locate.
    void locateRepositoryOfBookmark(const ObjectID& bookmarkID, const QUrl& workingTreeDirectoryURL,
                                    const QUrl& gitDirectoryURL, CompletionHandler handler) const;
    // A negative index: at the end.
    bool moveBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs, const ObjectID& parentBookmarkID,
                              qsizetype childIndex, ErrorPtr* error) const;
    void moveBookmarksWithIDs(const QList<ObjectID>& bookmarkIDs, const ObjectID& parentBookmarkID,
                              qsizetype childIndex, CompletionHandler handler) const;
    // No parent: the root.
    bool sortChildBookmarksByNameOfParentBookmark(const std::optional<ObjectID>& parentBookmarkID,
                                                  ErrorPtr* error) const;
    void sortChildBookmarksByNameOfParentBookmark(const std::optional<ObjectID>& parentBookmarkID,
                                                  CompletionHandler handler) const;
    // No parent: the root.
    std::optional<QList<ObjectID>>
    importBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                            const std::optional<ObjectID>& parentBookmarkID,
                                            qsizetype childIndex, ErrorPtr* error) const;
    void importBookmarksFromBookmarkDescriptions(const QList<VLBookmarkDescription>& descriptions,
                                                 const std::optional<ObjectID>& parentBookmarkID,
                                                 qsizetype childIndex, IDsCompletionHandler handler) const;
    // To the configured backup file; without one configured, an error.
    bool createBackup(ErrorPtr* error) const;
    void createBackupWithCompletionHandler(CompletionHandler handler) const;
    bool createBackupAtURL(const QUrl& url, ErrorPtr* error) const;
    void createBackupAtURL(const QUrl& url, CompletionHandler handler) const;
    // From the configured backup file; without one configured, an error.
    std::optional<QList<ObjectID>> restoreBackup(ErrorPtr* error) const;
    std::optional<QList<ObjectID>> restoreBackupFromURL(const QUrl& url, ErrorPtr* error) const;
    void restoreBackupFromURL(const QUrl& url, IDsCompletionHandler handler) const;

private:
    std::shared_ptr<ManagedObjectContext> commandContext() const;
    std::optional<QList<ObjectID>> allBookmarkIDs(ErrorPtr* error) const;
    bool run(const std::shared_ptr<VLBookmarkOperation>& operation, ErrorPtr* error) const;

    std::shared_ptr<ManagedObjectContext> m_context;
};
