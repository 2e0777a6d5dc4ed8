#pragma once

#include "VLGitAction.h"
#include "VLGitTagInfo.h"

#include <QList>
#include <QStringList>

// Puts tags back at the objects of their snapshots; the tags are reloaded afterwards. Fails with
// the first tag that could not be restored, after trying the others.
class VLGitRestoreTagsAction : public VLGitAction {
public:
    VLGitRestoreTagsAction(const std::shared_ptr<VLGitRepository>& repository, QList<VLGitTagInfo> tagInfos);

    const QList<VLGitTagInfo>& tagInfos() const { return m_tagInfos; }
    // Those that came back, once it ended: a failure may have restored some.
    const QStringList& restoredTagNames() const { return m_restoredTagNames; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const QList<VLGitTagInfo> m_tagInfos;
    QStringList m_restoredTagNames;
};
