#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <memory>

class QCheckBox;
class VLGitSubmodule;

// "Delete Submodule(s)": whether the folders stay as untracked files (remembered for the next
// time). Submodules with local changes are named and deleted all the same, since the command
// backs their folders up for its undo.
class VLDeleteSubmodulesViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDeleteSubmodulesViewController(QList<std::shared_ptr<VLGitSubmodule>> submodules,
                                              QObject* parent = nullptr);

    const QList<std::shared_ptr<VLGitSubmodule>>& submodules() const { return m_submodules; }
    // `VLGitDeleteSubmoduleOption...` bits.
    quint64 options() const;

protected:
    QWidget* loadContentView() override;

private:
    const QList<std::shared_ptr<VLGitSubmodule>> m_submodules;
    QCheckBox* m_keepWorkingTreeBox = nullptr;
};
