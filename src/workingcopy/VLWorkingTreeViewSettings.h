#pragma once

#include "VLGitEnumerations.h"

#include <QMetaType>

enum class VLWorkingTreeViewMode : qint64 { List = 0, Tree = 1 };

// A snapshot of how the file list shows the working tree, global to the application: list or tree,
// and which unchanged, ignored and assume-unchanged files the status load lists.
struct VLWorkingTreeViewSettings {
    bool showsNonModifiedFiles = false; // tree mode only
    bool showsIgnoredFiles = false;
    bool showsAssumeUnchangedFiles = false;
    VLWorkingTreeViewMode viewMode = VLWorkingTreeViewMode::List;

    // Read from the user defaults now; nothing caches it.
    static VLWorkingTreeViewSettings currentViewSettings();
    bool isTreeMode() const { return viewMode == VLWorkingTreeViewMode::Tree; }
    bool operator==(const VLWorkingTreeViewSettings&) const = default;
};

Q_DECLARE_METATYPE(VLWorkingTreeViewSettings)
