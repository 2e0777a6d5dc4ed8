#pragma once

#include "VLDialogueViewController.h"

class VLServicePullRequestComment;

// Asks before a comment is deleted on the service.
class VLServicesDeletePullRequestCommentViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLServicesDeletePullRequestCommentViewController(const VLServicePullRequestComment& comment,
                                                              QObject* parent = nullptr);
};
