#pragma once

#include "VLGitAction.h"
#include "VLGitTagInfo.h"

#include <QList>

// Deletes the tags together, each only while it still names the object of its snapshot; the
// tags are reloaded afterwards.
class VLGitDeleteTagsAction : public VLGitAction {
public:
    VLGitDeleteTagsAction(const std::shared_ptr<VLGitRepository>& repository, QList<VLGitTagInfo> tagInfos);

    const QList<VLGitTagInfo>& tagInfos() const { return m_tagInfos; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QList<VLGitTagInfo> m_tagInfos;
};
