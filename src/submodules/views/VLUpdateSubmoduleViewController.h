#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class VLGitRepository;
class VLGitSubmodule;

// "Update Submodule": one of the submodules an update would change (by name; the first when none
// is given) or all of them, where the chosen one is and where the superproject records it, and
// whether their own submodules are updated too (remembered for the next time).
class VLUpdateSubmoduleViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLUpdateSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                    std::shared_ptr<VLGitSubmodule> selectedSubmodule, QObject* parent = nullptr);

    const QList<std::shared_ptr<VLGitSubmodule>>& submodules() const { return m_submodules; }
    const std::shared_ptr<VLGitSubmodule>& submodule() const { return m_selectedSubmodule; }
    bool updatesAllSubmodules() const;
    // `VLGitUpdateSubmoduleOption...` bits: recursive when chosen.
    quint64 updateSubmoduleOptions() const;

    // Registered as true at start; read so also where it is not registered.
    static bool updatesRecursively();

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    // The chosen submodule alone, and its update strategy is None.
    bool isLeftAsItIs() const;
    void updateMessageText();

    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitSubmodule>> m_submodules;
    std::shared_ptr<VLGitSubmodule> m_selectedSubmodule;
    QComboBox* m_submodulesPopUp = nullptr;
    QCheckBox* m_allSubmodulesBox = nullptr;
    QCheckBox* m_recursiveBox = nullptr;
};
