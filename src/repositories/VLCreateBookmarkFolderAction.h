#pragma once

#include "VLBookmarkAction.h"

// Makes a folder in a parent (none: the root) at an index.
class VLCreateBookmarkFolderAction : public VLBookmarkAction {
public:
    VLCreateBookmarkFolderAction(QString title, std::shared_ptr<VLBookmark> parentBookmark,
                                 qsizetype childIndex,
                                 std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLCreateBookmarkFolderAction() override;

    // The folder made, once finished.
    const std::shared_ptr<VLBookmark>& bookmark() const { return m_bookmark; }

protected:
    void main() override;

private:
    QString m_title;
    std::shared_ptr<VLBookmark> m_parentBookmark;
    qsizetype m_childIndex = 0;
    std::shared_ptr<VLBookmark> m_bookmark;
};
