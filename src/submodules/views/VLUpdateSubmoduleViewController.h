#pragma once

#include "VLDialogueViewController.h"

#include <memory>

class QCheckBox;
class VLGitSubmodule;

// "Update Submodule": where the submodule is and where the superproject records it, and whether
// its own submodules are updated too (remembered for the next time).
class VLUpdateSubmoduleViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLUpdateSubmoduleViewController(std::shared_ptr<VLGitSubmodule> submodule,
                                             QObject* parent = nullptr);

    const std::shared_ptr<VLGitSubmodule>& submodule() const { return m_submodule; }
    // `VLGitUpdateSubmoduleOption...` bits: recursive when chosen.
    quint64 updateSubmoduleOptions() const;

    // Registered as true at start; read so also where it is not registered.
    static bool updatesRecursively();

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitSubmodule> m_submodule;
    QCheckBox* m_recursiveBox = nullptr;
};
