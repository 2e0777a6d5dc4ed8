/*
 * Declares an action that keeps a bookmark and its new title from construction until main hands
 * both to the bookmark manager.
 */
#pragma once

#include "VLBookmarkAction.h"

// Gives a bookmark a new name.
class VLRenameBookmarkAction : public VLBookmarkAction {
public:
    VLRenameBookmarkAction(std::shared_ptr<VLBookmark> bookmark, QString title,
                           std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLRenameBookmarkAction() override;

protected:
    void main() override;

private:
    std::shared_ptr<VLBookmark> m_bookmark;
    QString m_title;
};
