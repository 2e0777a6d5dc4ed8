#pragma once

#include "VLGitAction.h"
#include "VLGitStashInfo.h"

#include <QByteArray>
#include <QList>
#include <optional>

// Saves the local changes (of the paths only, when given) as a new stash. Stashes and the
// working tree are reloaded afterwards, success or not.
class VLGitSaveStashAction : public VLGitAction {
public:
    VLGitSaveStashAction(const std::shared_ptr<VLGitRepository>& repository, QString message,
                         unsigned options, QList<QByteArray> paths);

    // After success: the stash saved.
    const std::optional<VLGitStashInfo>& createdStashInfo() const { return m_createdStashInfo; }
    // Its undo step knows the stash to take back only once the save has ended.
    bool needsLockUndo() const override { return true; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QString m_message;
    const unsigned m_options;
    const QList<QByteArray> m_paths;
    std::optional<VLGitStashInfo> m_createdStashInfo;
};
