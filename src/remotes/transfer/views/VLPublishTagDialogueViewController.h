#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QComboBox;
class VLGitRemote;
class VLGitRepository;
class VLGitTag;
class VLRemotePopUp;

// "Publish Tag": a local tag and the remote to create it on, under its own name.
class VLPublishTagDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPublishTagDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                QObject* parent = nullptr);

    // Before the view loads; none selects the last tag by name and the first remote.
    void setSelectedTag(const std::shared_ptr<VLGitTag>& tag) { m_selectedTag = tag; }
    void setSelectedRemote(const std::shared_ptr<VLGitRemote>& remote) { m_selectedRemote = remote; }

    std::shared_ptr<VLGitTag> selectedTag() const { return m_selectedTag; }
    std::shared_ptr<VLGitRemote> selectedRemote() const { return m_selectedRemote; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<std::shared_ptr<VLGitTag>> m_tags;
    const QList<std::shared_ptr<VLGitRemote>> m_remotes;
    std::shared_ptr<VLGitTag> m_selectedTag;
    std::shared_ptr<VLGitRemote> m_selectedRemote;
    QPointer<QComboBox> m_tagPopUp;
    QPointer<VLRemotePopUp> m_remotePopUp;
};
