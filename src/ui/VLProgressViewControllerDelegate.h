/*
 * Lets a progress panel report its cancel action, passing itself so that one delegate can serve
 * several panels.
 */
#pragma once

class VLProgressViewController;

class VLProgressViewControllerDelegate {
public:
    virtual ~VLProgressViewControllerDelegate() = default;
    virtual void progressViewControllerDidCancelAction(VLProgressViewController& controller) = 0;
};
