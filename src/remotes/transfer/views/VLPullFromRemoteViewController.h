#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class VLGitRef;
class VLGitRepository;

// "Pull": a remote branch (or another local branch) into the head branch, merging or rebasing,
// optionally verifying signatures. The options are stored as they are toggled.
class VLPullFromRemoteViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPullFromRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                                            QObject* parent = nullptr);

    // The remote branches in relevance order, then the other local branches.
    const QList<std::shared_ptr<VLGitRef>>& pullSources() const { return m_pullSources; }
    std::shared_ptr<VLGitRef> selectedRef() const { return m_selectedRef; }
    // Before the view loads; none selects what the head branch tracks, else the first source.
    void setSelectedRef(const std::shared_ptr<VLGitRef>& ref) { m_selectedRef = ref; }
    bool rebase() const;
    bool verifySignatures() const;
    quint64 pullOptions() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitRef>> m_pullSources;
    std::shared_ptr<VLGitRef> m_selectedRef;
    QPointer<QComboBox> m_sourcePopUp;
    QPointer<QCheckBox> m_rebaseCheckbox;
    QPointer<QCheckBox> m_verifySignaturesCheckbox;
};
