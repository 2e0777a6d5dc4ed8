#pragma once

// Work an area above the window does while a repository is shown (the automatic fetch): started
// when the repository's view appears and when a sheet on its window ends, stopped when the view
// disappears, a sheet begins or the window closes. Main thread only.
class VLRepositoryBackgroundWork {
public:
    virtual ~VLRepositoryBackgroundWork() = default;
    virtual void startBackgroundWork() = 0;
    virtual void stopBackgroundWork() = 0;
};
