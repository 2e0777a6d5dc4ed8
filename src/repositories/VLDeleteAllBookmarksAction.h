#pragma once

#include "VLBookmarkAction.h"

// Empties the bookmark tree; the root stays.
class VLDeleteAllBookmarksAction : public VLBookmarkAction {
public:
    using VLBookmarkAction::VLBookmarkAction;

protected:
    void main() override;
};
