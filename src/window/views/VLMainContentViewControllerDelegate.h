/*
 * Callback through which VLMainContentViewController reports that its content type and repository
 * were set.
 */
#pragma once

class VLMainContentViewController;

class VLMainContentViewControllerDelegate {
public:
    virtual ~VLMainContentViewControllerDelegate() = default;
    virtual void
    contentViewControllerDidChangeContent(VLMainContentViewController& contentViewController) = 0;
};
