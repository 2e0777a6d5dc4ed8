/*
 * Callback interface for selection changes in a file list view controller; the empty body makes
 * overriding optional.
 */
#pragma once

class VLWorkingCopyFileListViewController;

class VLWorkingCopyFileListViewControllerDelegate {
public:
    virtual ~VLWorkingCopyFileListViewControllerDelegate() = default;
    virtual void workingCopyFileListViewControllerDidChangeSelection(VLWorkingCopyFileListViewController&) {}
};
