#pragma once

class VLHistoryCommitDayItemController;

// Told on the main thread after the days were made again.
class VLHistoryCommitDayItemControllerDelegate {
public:
    virtual ~VLHistoryCommitDayItemControllerDelegate() = default;
    virtual void historyCommitDayItemControllerDidReload(VLHistoryCommitDayItemController& controller) = 0;
};
