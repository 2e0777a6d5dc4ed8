#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class VLGitRepository;

inline constexpr char VLUserDefaultsDialogueOptionCheckoutCreatedBranch[] =
    "VLUserDefaultsDialogueOptionCheckoutCreatedBranch";

// "Create New Branch": its name, where it starts (HEAD's branch unless given), whether it tracks
// the start branch and whether it is checked out at once (remembered for the next time).
// The start field shows the name of the tag it was given; that text means the tag until it is edited.
// The name is checked as it is typed; submitting checks again, and that a checkout can run, before
// the sheet ends.
class VLCreateNewBranchViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLCreateNewBranchViewController(std::shared_ptr<VLGitRepository> repository,
                                             QObject* parent = nullptr);

    QString refName() const;
    void setRefName(const QString& refName);
    QString startingRevision() const;
    void setStartingRevision(const QString& revision);
    // `VLGitBranchManager::CreateBranchOptions`.
    unsigned createBranchOptions() const;
    void setCreateBranchOptions(unsigned options);
    bool checksOutBranch() const;

protected:
    QWidget* loadContentView() override;
    bool validatesSubmitButton() const override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    void validateFields();

    const std::shared_ptr<VLGitRepository> m_repository;
    QString m_refName;
    QString m_startingRevision;
    // What the field shows for it: a tag by its name, though the tag goes on by its full ref name
    // where a branch (or a hash) of that name would take it.
    QString m_shownStartingRevision;
    unsigned m_createBranchOptions = 0;
    QPointer<QLineEdit> m_refNameField;
    QPointer<QLineEdit> m_startingRevisionField;
    QPointer<QCheckBox> m_trackCheckBox;
    QPointer<QCheckBox> m_checkOutBranchCheckBox;
    bool m_areFieldsValid = false;
};
