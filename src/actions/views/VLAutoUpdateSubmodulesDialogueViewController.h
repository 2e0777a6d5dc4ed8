#pragma once

#include "VLDialogueViewController.h"

// Asks whether to update the submodules that a working-copy change moved.
class VLAutoUpdateSubmodulesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLAutoUpdateSubmodulesDialogueViewController(QObject* parent = nullptr);
    // Adds to the message what Update does to each submodule.
    void setSubmodulePaths(const QStringList& updatedPaths, const QStringList& trashedPaths);
};
