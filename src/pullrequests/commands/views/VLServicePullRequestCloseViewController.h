#pragma once

#include "VLDialogueViewController.h"

class VLServicePullRequest;

// Asks before a pull request is closed (declined) on its service.
class VLServicePullRequestCloseViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicePullRequestCloseViewController(const VLServicePullRequest& pullRequest,
                                                     QObject* parent = nullptr);
};
