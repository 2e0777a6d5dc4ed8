#pragma once

#include "ManagedObjectContext.h"
#include "VLOperation.h"

#include <functional>
#include <optional>

class VLBookmark;

// Base of the bookmark store operations: runs on the bookmark queue and edits its own context.
class VLBookmarkOperation : public VLOperation {
public:
    explicit VLBookmarkOperation(std::shared_ptr<ManagedObjectContext> context);

    const std::shared_ptr<ManagedObjectContext>& context() const { return m_context; }
    // Whether the calling thread is running a bookmark operation right now.
    static bool isRunningOnBookmarkQueue();

protected:
    void execute() final;
    // The operation's work on the bookmark queue's thread; a failure finishes with its error.
    virtual void executeBookmarkOperation() = 0;
    // Saves the context, or rolls it back when saving fails; the bookmarks are checked first.
    bool saveContext(ErrorPtr* error);
    // Inside the context's queue: the bookmark with the ID, or the root (made when missing) for
    // none; null with the error when the ID names no bookmark.
    std::shared_ptr<VLBookmark> parentBookmarkOrRoot(const std::optional<ObjectID>& bookmarkID,
                                                     ErrorPtr* error);
    std::shared_ptr<VLBookmark> bookmarkWithID(const ObjectID& bookmarkID, ErrorPtr* error);

private:
    std::shared_ptr<ManagedObjectContext> m_context;
};
