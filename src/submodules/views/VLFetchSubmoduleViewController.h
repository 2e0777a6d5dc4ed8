#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class VLGitRepository;
class VLGitSubmodule;

// "Fetch Submodule": one of the repository's submodules (by name; the first when none is given)
// or all of them, and whether remote branches gone from the remote are pruned.
class VLFetchSubmoduleViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLFetchSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                   std::shared_ptr<VLGitSubmodule> selectedSubmodule, QObject* parent = nullptr);

    const QList<std::shared_ptr<VLGitSubmodule>>& submodules() const { return m_submodules; }
    std::shared_ptr<VLGitSubmodule> selectedSubmodule() const { return m_selectedSubmodule; }
    bool fetchesAllSubmodules() const;
    // `VLGitFetchOption...` bits: prune when chosen.
    quint64 fetchOptions() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitSubmodule>> m_submodules;
    std::shared_ptr<VLGitSubmodule> m_selectedSubmodule;
    QComboBox* m_submodulesPopUp = nullptr;
    QCheckBox* m_allSubmodulesBox = nullptr;
    QCheckBox* m_pruneBox = nullptr;
};
