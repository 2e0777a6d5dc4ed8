#pragma once

#include "VLDialogueViewController.h"

// The sheet that confirms discarding every local change of the working copy.
class VLDiscardAllLocalChangesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDiscardAllLocalChangesDialogueViewController(QObject* parent = nullptr);
};
