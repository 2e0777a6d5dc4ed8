/*
 * Lets its implementer hear of selection changes in the status column; the default ignores them.
 */
#pragma once

class VLWorkingCopyStatusViewController;

class VLWorkingCopyStatusViewControllerDelegate {
public:
    virtual ~VLWorkingCopyStatusViewControllerDelegate() = default;
    virtual void workingCopyStatusViewControllerDidChangeSelection(VLWorkingCopyStatusViewController&) {}
};
