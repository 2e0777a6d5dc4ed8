#pragma once

#include "Error.h"
#include "VLGitController.h"
#include "VLGitFlowConfigurationInfo.h"

// The git-flow configuration being edited: the values as typed, trimmed, with the defaults standing
// in for blank ones, and their validation. Every value is checked at every validation, so a fault
// stays reported until it is fixed. Main thread only.
class VLGitFlowConfigurationController : public VLGitController {
public:
    using VLGitController::VLGitController;

    // The values as typed; null until set.
    VLGitFlowConfigurationInfo values;

    // The record's values, when git-flow is set up; otherwise the values stay as they are.
    void reload();
    // The values of the git-flow keys among these entries (key, value; the last of a key counts):
    // before git-flow is set up, a partial set-up or a team's prefixes are offered, not replaced
    // unseen by the defaults.
    void reloadFromEntries(const QList<std::pair<QString, QString>>& entries);
    // The first fault among the branch names and prefixes, in the dialogue's order.
    bool validate(ErrorPtr* error) const;
    // The effective values: trimmed, and the default for a blank one.
    VLGitFlowConfigurationInfo configurationInfo() const;
    // "master", or "main" for a repository that has a "main" and no "master".
    QString masterBranchDefault() const;

    static QString sanitized(const QString& value);
    static QString effective(const QString& value, const QString& defaultValue);
};
