#pragma once

#include "ModelFixture.h"
#include "VLBookmarkNotificationManager.h"

// The model fixture, recording the bookmark announcements of the repository list as well.
class RepositoryManagerFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        notifications.record(VLBookmarksDidUpdateNotification);
    }
};
