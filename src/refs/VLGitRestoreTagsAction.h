#pragma once

#include "VLGitAction.h"
#include "VLGitTagInfo.h"

#include <QList>

// Puts tags back at the objects of their snapshots; the tags are reloaded afterwards. Fails with
// the first tag that could not be restored, after trying the others.
class VLGitRestoreTagsAction : public VLGitAction {
public:
    VLGitRestoreTagsAction(const std::shared_ptr<VLGitRepository>& repository, QList<VLGitTagInfo> tagInfos);

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QList<VLGitTagInfo> m_tagInfos;
};
