#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class QPushButton;
class VLGitRef;
class VLGitRepository;
class VLRefSelectorViewController;

// "Revert to Revision": the revision the chosen files go back to, typed or picked among HEAD, the
// branches and the tags with the ref selector; the most relevant ref comes preset.
class VLResetEntriesToRevisionDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLResetEntriesToRevisionDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                            QObject* parent = nullptr);
    ~VLResetEntriesToRevisionDialogueViewController() override;

    // A picked ref by its full name, so that a branch and a tag of one name are never confused.
    QString selectedRevision() const;
    bool validatesSubmitButton() const override;
    VLRefSelectorViewController& refSelectorViewController();

protected:
    QWidget* loadContentView() override;

private:
    void selectRef(const std::shared_ptr<VLGitRef>& ref);

    const std::shared_ptr<VLGitRepository> m_repository;
    std::unique_ptr<VLRefSelectorViewController> m_refSelectorViewController;
    std::shared_ptr<VLGitRef> m_selectedRef;
    QPointer<QLineEdit> m_revisionField;
    QPointer<QPushButton> m_chooseButton;
};
