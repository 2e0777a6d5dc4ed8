#pragma once

#include "VLActionSenderValidator.h"

#include <QList>
#include <memory>

class VLBookmark;

// Enables the bookmark commands for the bookmarks they would affect.
class VLBookmarkActionsValidator : public VLActionSenderValidator {
public:
    const QList<std::shared_ptr<VLBookmark>>& bookmarks() const { return m_bookmarks; }
    void setBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks) { m_bookmarks = bookmarks; }
    // Whether Open takes the one bookmark: its repository is there, or being cloned.
    bool validateOpenBookmark() const;

protected:
    void registerActions() override;

private:
    std::shared_ptr<VLBookmark> singleBookmark() const;
    bool validateOpenBookmarkInExternalApp() const;

    QList<std::shared_ptr<VLBookmark>> m_bookmarks;
};
