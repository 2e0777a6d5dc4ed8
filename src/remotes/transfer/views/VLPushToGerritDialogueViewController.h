#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QComboBox;
class QLineEdit;
class VLGitRef;
class VLGitRemote;
class VLGitRepository;
class VLRemotePopUp;

// "Push to Gerrit Code Review": a revision (a ref chosen or typed, or a commit) pushed to the review
// ref "refs/for/<review branch>" of a remote.
class VLPushToGerritDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPushToGerritDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                  QObject* parent = nullptr);

    // Before the view loads; without a revision it is the head branch (its commit when detached),
    // and without a review name the review name is the revision.
    void setRevision(const QString& revision) { m_revision = revision; }
    void setRemote(std::shared_ptr<VLGitRemote> remote) { m_remote = std::move(remote); }
    void setRefName(const QString& refName) { m_refName = refName; }

    // Trimmed.
    QString revision() const;
    QString refName() const;
    std::shared_ptr<VLGitRemote> remote() const { return m_remote; }
    // "<revision>:refs/for/<review branch>"; empty while either is missing.
    QString pushRefSpec() const;

    bool validatesSubmitButton() const override { return m_canSubmit; }

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    void updateRefNamePreselection();
    void updateValidation();

    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<std::shared_ptr<VLGitRef>> m_refs;
    const QList<std::shared_ptr<VLGitRemote>> m_remotes;
    QString m_revision;
    QString m_refName;
    std::shared_ptr<VLGitRemote> m_remote;
    bool m_canSubmit = false;
    QPointer<QComboBox> m_revisionPopUp;
    QPointer<VLRemotePopUp> m_remotePopUp;
    QPointer<QLineEdit> m_refNameField;
};
