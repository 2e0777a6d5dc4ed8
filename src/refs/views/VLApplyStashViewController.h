#pragma once

#include "NotificationCenter.h"
#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QComboBox;
class VLGitRepository;
class VLGitStash;

inline constexpr char VLUserDefaultsApplyStashOptionDeleteStashAfterApply[] =
    "VLUserDefaultsApplyStashOptionDeleteStashAfterApply";
inline constexpr char VLUserDefaultsApplyStashOptionRestoreStashedChangesToIndex[] =
    "VLUserDefaultsApplyStashOptionRestoreStashedChangesToIndex";

// "Apply Stash": which stash (the newest unless one is given), whether to drop it afterwards and
// whether staged changes come back staged; the two choices are remembered. The list follows the
// repository's stashes while the sheet is open, the chosen stash kept by its commit.
class VLApplyStashViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLApplyStashViewController(std::shared_ptr<VLGitRepository> repository,
                                        QObject* parent = nullptr);

    std::shared_ptr<VLGitStash> selectedStash() const;
    void setSelectedStash(const std::shared_ptr<VLGitStash>& stash);
    bool deletesStashAfterApply() const;
    bool restoresChangesToIndex() const;
    // `VLGitApplyStashOptions`.
    unsigned applyStashOptions() const;
    bool validatesSubmitButton() const override { return selectedStash() != nullptr; }

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    void fillStashPopUpButton();
    void repositoryDidUpdateStashes();

    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitStash>> m_stashes;
    std::shared_ptr<VLGitStash> m_selectedStash;
    QPointer<QComboBox> m_stashPopUpButton;
    ObserverToken m_stashesObserver;
};
