#pragma once

#include "VLDialogueViewController.h"
#include "VLGitFlowConfigurationController.h"

#include <QPointer>
#include <memory>

class QComboBox;
class QLineEdit;
class VLGitRepository;

// "Configure Git-Flow": the master and develop branches (the repository's branches offered) and the
// prefixes, each blank one shown with its default. Submitting is possible only while every value is
// valid; the first fault is shown.
class VLGitFlowConfigureDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // The entries (key, value) are what the git-flow sections hold where git-flow is not set up.
    explicit VLGitFlowConfigureDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                      const QList<std::pair<QString, QString>>& entries = {},
                                                      QObject* parent = nullptr);

    VLGitFlowConfigurationInfo gitFlowConfigurationInfo() const { return m_controller.configurationInfo(); }
    bool validatesSubmitButton() const override { return m_valid; }

protected:
    QWidget* loadContentView() override;

private:
    void revalidate();

    const std::shared_ptr<VLGitRepository> m_repository;
    VLGitFlowConfigurationController m_controller;
    QStringList m_branches;
    bool m_valid = false;
};
