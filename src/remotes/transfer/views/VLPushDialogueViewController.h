#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class VLGitRemote;
class VLGitRepository;

// "Push HEAD": the head branch to a branch of a remote, with all tags and, never remembered, force.
class VLPushDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // A branch of a remote the head branch can go to; its title is "<remote>/<branch>".
    struct PushTarget {
        std::shared_ptr<VLGitRemote> remote;
        QString remoteBranchName;
        QString title() const;
    };

    explicit VLPushDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                          QObject* parent = nullptr);

    // Pending(sync): the head branch's push targets with their preferred one; until then, on each
    // remote, the branch the head branch tracks there or else one of the head branch's name, the
    // tracked one first.
    const QList<PushTarget>& pushTargets() const { return m_pushTargets; }
    PushTarget selectedPushTarget() const;
    bool pushesTags() const;
    bool forcesPush() const;
    quint64 pushOptions() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QList<PushTarget> m_pushTargets;
    QPointer<QComboBox> m_targetPopUp;
    QPointer<QCheckBox> m_pushTagsCheckbox;
    QPointer<QCheckBox> m_forceCheckbox;
};
