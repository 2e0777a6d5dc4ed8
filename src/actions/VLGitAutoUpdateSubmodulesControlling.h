#pragma once

#include "Error.h"
#include "VLGitEnumerations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

// A submodule as the last comparison of the auto-update found it.
struct VLGitSubmoduleState {
    bool isDirty = false;
    VLGitSubmoduleStatus status = VLGitSubmoduleStatus::Unknown;
    // Initialised in this clone (its URL in the local configuration), checked out or not.
    bool isRegistered = false;
    QUrl absoluteFileURL;
    // The commit the superproject's index records for it.
    QString recordedCommitHash;

    // Local changes, or a checkout off the recorded commit: work of the user's that a removal keeps.
    bool holdsLocalWork() const { return isDirty || status == VLGitSubmoduleStatus::Updated; }
};

// What the working-copy action hears while submodules are updated; on the main thread.
class VLGitAutoUpdateSubmodulesControllerDelegate {
public:
    virtual ~VLGitAutoUpdateSubmodulesControllerDelegate() = default;
    virtual void autoUpdateSubmodulesControllerWillUpdateSubmodule(const QString& path) = 0;
    virtual void autoUpdateSubmodulesControllerDidUpdateProgressForSubmodule(const QString& path,
                                                                             double value,
                                                                             const QString& output) = 0;
    virtual void autoUpdateSubmodulesControllerDidUpdateSubmodule(const QString& path) = 0;
    virtual void autoUpdateSubmodulesControllerDidFinishUpdatingSubmodules(const ErrorPtr& error) = 0;
};

// Records the submodules' state before a working-copy change and brings those the change moved up
// to date afterwards. The submodules area provides it (see VLGitWorkingCopyAction).
class VLGitAutoUpdateSubmodulesControlling {
public:
    virtual ~VLGitAutoUpdateSubmodulesControlling() = default;
    virtual void beginAutoUpdateSubmodules() = 0;
    // Reloads the submodules and compares them with the recorded state; the handler runs on the
    // main thread, with the reload's error or none.
    virtual void endAutoUpdateSubmodules(std::function<void(const ErrorPtr& error)> completionHandler) = 0;
    virtual bool needsAutoUpdateSubmodules() const = 0;
    virtual QList<VLGitSubmoduleState> deleteableSubmodules() const = 0;
    // The paths of the submodules the update step brings to their recorded commits.
    virtual QStringList updateableSubmodulePaths() const = 0;
    virtual void autoUpdateSubmodules(VLGitAutoUpdateSubmodulesControllerDelegate& delegate) = 0;
};
