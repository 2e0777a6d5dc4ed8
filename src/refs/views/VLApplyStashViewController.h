#pragma once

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
// whether staged changes come back staged; the two choices are remembered.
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
    bool validatesSubmitButton() const override { return !m_stashes.isEmpty(); }

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitStash>> m_stashes;
    std::shared_ptr<VLGitStash> m_selectedStash;
    QPointer<QComboBox> m_stashPopUpButton;
};
