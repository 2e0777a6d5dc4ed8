#pragma once

#include "VLGitWorkingCopyAction.h"

#include <QStringList>
#include <memory>

struct ZODivWorkingTreeSnapshot;

// Replaces the index entries and files of some paths with their state at a revision, inside the
// working-copy sequence (submodules brought up to date afterwards). No automatic stash: the
// paths' own local changes are what the user chose to replace, and re-applying them would undo the
// checkout or conflict with it; the command's undo snapshot keeps them.
class VLGitCheckoutFilesAction : public VLGitWorkingCopyAction {
public:
    VLGitCheckoutFilesAction(const std::shared_ptr<VLGitRepository>& repository, QStringList filePaths,
                             QString revision);

    const QStringList& filePaths() const { return m_filePaths; }
    const QString& revision() const { return m_revision; }

    // After success: the paths' files as the checkout left them, when they could be read.
    std::shared_ptr<const ZODivWorkingTreeSnapshot> filesAfterCheckout() const
    {
        return m_filesAfterCheckout;
    }

    bool validate(ErrorPtr* error) override;

protected:
    void main() override;
    void actionDidStart() override;
    void actionWillPerformMainAction() override;
    void actionDidPerformMainAction() override;
    void actionDidAbortWithError(const ErrorPtr& error) override;
    void actionDidFinish() override;

private:
    const QStringList m_filePaths;
    const QString m_revision;
    std::shared_ptr<const ZODivWorkingTreeSnapshot> m_filesAfterCheckout;
};
