#pragma once

class VLAbstractRepositorySidebarViewController;

class VLRepositorySidebarViewControllerDelegate {
public:
    virtual ~VLRepositorySidebarViewControllerDelegate() = default;
    // After every change of the selection.
    virtual void repositorySidebarViewControllerDidChangeSelection(VLAbstractRepositorySidebarViewController&)
    {
    }
    // After a click on the row that alone was selected already.
    virtual void
    repositorySidebarViewControllerDidClickSelectedItem(VLAbstractRepositorySidebarViewController&)
    {
    }
};
