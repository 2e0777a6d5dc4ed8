#pragma once

#include "VLDialogueViewController.h"

// Asks whether to update the submodules that a working-copy change moved.
class VLAutoUpdateSubmodulesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLAutoUpdateSubmodulesDialogueViewController(QObject* parent = nullptr);
};
