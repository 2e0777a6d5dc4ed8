#pragma once

#include "VLRemoteConnectionDialogueViewController.h"

class VLSubmodulePathSelectionController;

// "Add Submodule": the folder of the new submodule, strictly inside the working tree and not yet a
// submodule, typed or chosen in a panel (an empty folder), and the URL and connection of the
// repository to clone into it.
class VLAddSubmoduleViewController : public VLRemoteConnectionDialogueViewController {
    Q_OBJECT
public:
    explicit VLAddSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                          QObject* parent = nullptr);

    QString submodulePath() const;
    VLSubmodulePathSelectionController& pathSelectionController() const { return *m_pathSelectionController; }

protected:
    void addFieldsAboveURL(QFormLayout& layout) override;
    bool validatesFields(QString* reason) const override;
    // "../mid.git" is git's own way to name a neighbour of the parent's remote (or of the parent's
    // folder without one); the check reaches that repository, while git records the URL as typed.
    QString resolvedURLForURL(const QString& url) const override;

private:
    VLSubmodulePathSelectionController* m_pathSelectionController;
    QString m_path;
};
