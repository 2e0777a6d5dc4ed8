#pragma once

#include "VLDialogueViewController.h"
#include "VLGitEnumerations.h"

#include <memory>

class QLineEdit;
class VLGitSubmodule;

// "Edit Submodule URL": the URL of the submodule's repository in one configuration file, which git
// must not be able to take for an option or a command (no leading "-", no "ext::").
class VLEditSubmoduleURLViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLEditSubmoduleURLViewController(std::shared_ptr<VLGitSubmodule> submodule,
                                     VLGitSubmoduleConfigType configType, QObject* parent = nullptr);

    const std::shared_ptr<VLGitSubmodule>& submodule() const { return m_submodule; }
    VLGitSubmoduleConfigType configType() const { return m_configType; }
    // The URL the file holds now; empty when it holds none.
    QString currentURL() const { return m_currentURL; }
    QString submoduleURL() const;
    bool validatesSubmitButton() const override { return m_isURLValid; }

protected:
    QWidget* loadContentView() override;

private:
    void validateURL();

    const std::shared_ptr<VLGitSubmodule> m_submodule;
    const VLGitSubmoduleConfigType m_configType;
    QString m_currentURL;
    QLineEdit* m_urlField = nullptr;
    bool m_isURLValid = false;
};
