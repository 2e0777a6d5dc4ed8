#pragma once

#include "VLMenuGenerator.h"

#include <QPointer>
#include <memory>

class KDViewController;
class ManagedObject;
class QWidget;
class VLGitBranch;
class VLGitRepository;

// The refs a branch can track: the remote branches, then the other local branches, each marked when the
// branch tracks it and sending "setUpstreamBranch:" with the ref as represented object; last
// "Remove Tracking" ("unsetUpstreamBranch:", the branch as represented object). Without a branch
// the menu is empty. Items go to the target, or without one up the window's responder chain.
class VLWorkingCopyChangeTrackingMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // The window whose responders perform the items when there is no target.
    explicit VLWorkingCopyChangeTrackingMenuGenerator(QWidget* window);

    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    void setBranch(const std::shared_ptr<VLGitBranch>& branch) { m_branch = branch; }
    std::shared_ptr<VLGitBranch> branch() const { return m_branch; }
    // Held weakly.
    void setTarget(KDViewController* target) { m_target = target; }

protected:
    void makeMenuItems() override;

private:
    QAction* addCommandItem(const QString& title, const char* action,
                            const std::shared_ptr<ManagedObject>& object);

    QPointer<QWidget> m_window;
    QPointer<KDViewController> m_target;
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitBranch> m_branch;
};
