/*
 * Hooks through which a VLNavigationController asks whether it may open a URL and reports changes
 * to its URL and path.
 */
#pragma once

#include <QUrl>

class VLNavigationController;

// Every operation is optional.
class VLNavigationControllerDelegate {
public:
    virtual ~VLNavigationControllerDelegate() = default;
    virtual bool navigationControllerShouldOpenNavigationURL(VLNavigationController&, const QUrl&)
    {
        return true;
    }
    // At this point navigationURL() still returns the old URL.
    virtual void navigationControllerWillChangeNavigationURL(VLNavigationController&) {}
    virtual void navigationControllerDidChangeNavigationURL(VLNavigationController&) {}
    // currentPathComponents() still holds the old path here. When the new path is none, no
    // did-update call follows.
    virtual void navigationControllerWillUpdatePathComponents(VLNavigationController&) {}
    virtual void navigationControllerDidUpdatePathComponents(VLNavigationController&) {}
};
