#pragma once

#include "VLRemoteConnectionDialogueViewController.h"

// "Add Submodule": the folder of the new submodule, strictly inside the working tree and not yet a
// submodule, and the URL and connection of the repository to clone into it.
class VLAddSubmoduleViewController : public VLRemoteConnectionDialogueViewController {
    Q_OBJECT
public:
    explicit VLAddSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                          QObject* parent = nullptr);

    QString submodulePath() const;

protected:
    void addFieldsAboveURL(QFormLayout& layout) override;
    bool validatesFields(QString* reason) const override;

private:
    QString m_path;
};
