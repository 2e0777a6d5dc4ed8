#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QComboBox;
class VLGitRepository;

// "Check Out Revision": a ref chosen from the repository's refs or any revision typed in. The
// submit button waits for a revision the checkout accepts, the error area saying why not; submitting also
// asks git whether it names a commit, so that a typo is answered in the dialogue rather than by a failed
// checkout.
class VLCheckoutRevisionViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLCheckoutRevisionViewController(std::shared_ptr<VLGitRepository> repository,
                                              QObject* parent = nullptr);

    QString selectedRevision() const;
    // Empty preselects the first of the repository's refs by relevance.
    void setSelectedRevision(const QString& revision);

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    void addRefItems();
    void showRevisionReplaceable(const QString& revision);
    void updateValidationMessage();

    const std::shared_ptr<VLGitRepository> m_repository;
    QString m_selectedRevision;
    // The full hash of the commit typed digits named, once the dialogue was submitted with them.
    QString m_resolvedRevision;
    QPointer<QComboBox> m_revisionField;
};
