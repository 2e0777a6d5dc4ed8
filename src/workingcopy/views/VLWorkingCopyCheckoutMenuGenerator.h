#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class QWidget;
class VLGitBranch;
class VLGitRepository;

// The local branches to check out, the checked-out one marked, then "Check Out Revision…". Every
// item sends "checkout:" up the window's responder chain with the branch's revision as represented
// object (none for the last item, whose responder asks for a revision).
class VLWorkingCopyCheckoutMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // The window whose responders perform the items.
    explicit VLWorkingCopyCheckoutMenuGenerator(QWidget* window);

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    static QString titleForBranch(const VLGitBranch& branch);

protected:
    void makeMenuItems() override;

private:
    QWidget* m_window;
    std::shared_ptr<VLGitRepository> m_repository;
};
