#pragma once

#include "VLDialogueViewController.h"
#include "VLGitFlowBranchKind.h"

#include <QPointer>
#include <memory>

class QComboBox;
class QLineEdit;
class VLGitRepository;

// "Start New Feature Branch" (release, hotfix): the short name and the ref to start from, develop
// preselected (master for a hotfix). Submitting is possible while the start validator accepts both.
class VLGitFlowCreateBranchDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLGitFlowCreateBranchDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                VLGitFlowBranchKind kind, QObject* parent = nullptr);

    QString name() const { return m_name; }
    QString startingPoint() const { return m_startingPoint; }
    bool validatesSubmitButton() const override { return m_valid; }

protected:
    QWidget* loadContentView() override;

private:
    void revalidate();

    const std::shared_ptr<VLGitRepository> m_repository;
    const VLGitFlowBranchKind m_kind;
    QStringList m_refNames;
    QString m_name;
    QString m_startingPoint;
    bool m_valid = false;
};
