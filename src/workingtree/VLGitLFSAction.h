#pragma once

#include "VLGitAction.h"

#include <QStringList>

class VLGitLFSManager;

// Base of the Git LFS actions: one LFS manager command, then the reloads of the subclass, after
// success and after failure alike.
class VLGitLFSAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    // The tracking patterns of the actions that take them.
    const QStringList& patterns() const { return m_patterns; }
    void setPatterns(const QStringList& patterns) { m_patterns = patterns; }

protected:
    // The handler may be called on any thread.
    virtual void performCommand(VLGitLFSManager& manager, CompletionHandler completionHandler) = 0;
    virtual void setReloadFlags() = 0;

    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    QStringList m_patterns;
};
