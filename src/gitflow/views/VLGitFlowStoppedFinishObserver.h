#pragma once

#include "NotificationCenter.h"

#include <QObject>
#include <memory>
#include <vector>

class VLGitRepository;
class VLMainWindowController;

// Once a window shows a repository with git-flow and release or hotfix branches, tells of their
// finishes that stopped part-way: a kill in the middle leaves no trace but the repository's own
// state, which a window opened later would otherwise not mention.
class VLGitFlowStoppedFinishObserver : public QObject {
    Q_OBJECT
public:
    explicit VLGitFlowStoppedFinishObserver(VLMainWindowController& windowController);

    static void installInMainWindows();

private:
    void repositoryDidUpdate(const Notification& notification);

    VLMainWindowController& m_windowController;
    std::vector<ObserverToken> m_observers;
    // The repository read last, so that each is read once while the window shows it.
    std::weak_ptr<VLGitRepository> m_readRepository;
};
