#pragma once

class VLRepositorySidebarViewController;

class VLRepositorySidebarViewControllerDelegate {
public:
    virtual ~VLRepositorySidebarViewControllerDelegate() = default;
    // After every change of the selection.
    virtual void repositorySidebarViewControllerDidChangeSelection(VLRepositorySidebarViewController&) {}
};
