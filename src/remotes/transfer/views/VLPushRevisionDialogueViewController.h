#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QLineEdit;
class VLGitRemote;
class VLGitRepository;
class VLRemotePopUp;

// "Push Revision": one revision (a commit or a ref) to a branch of a remote, named by the user.
class VLPushRevisionDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPushRevisionDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                  QObject* parent = nullptr);

    const QString& revision() const { return m_revision; }
    // Before the view loads.
    void setRevision(const QString& revision) { m_revision = revision; }
    std::shared_ptr<VLGitRemote> remote() const { return m_remote; }
    // The destination branch's name on the remote, trimmed.
    QString refName() const;

    bool validatesSubmitButton() const override { return m_canSubmit; }

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    // A local branch goes where it is pushed by default, else under its own name; a commit has none.
    QString branchNameOnRemote() const;
    void updateValidation();

    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<std::shared_ptr<VLGitRemote>> m_remotes;
    QString m_revision;
    std::shared_ptr<VLGitRemote> m_remote;
    bool m_canSubmit = false;
    QPointer<VLRemotePopUp> m_remotePopUp;
    QPointer<QLineEdit> m_refNameField;
};
