#pragma once

#include "VLDialogueViewController.h"
#include "VLGitPushTarget.h"

#include <QList>
#include <QPointer>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class VLGitRepository;

// "Push HEAD": the head branch to one of its push targets, with all tags, the submodule check or
// push (stored as toggled, as the quick push reads them) and, never remembered, force.
class VLPushDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPushDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                          QObject* parent = nullptr);

    // The head branch's push targets, its preferred one first; unavailable ones cannot be chosen.
    const QList<VLGitPushTarget>& pushTargets() const { return m_pushTargets; }
    std::optional<VLGitPushTarget> selectedPushTarget() const;
    bool pushesTags() const;
    bool forcesPush() const;
    bool recursesSubmodules() const;
    // The submodule mode chosen: the check (8) or a push on demand (16).
    quint64 selectedRecurseSubmoduleModeValue() const;
    quint64 pushOptions() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void updateOptionsForSelectedTarget();

    const std::shared_ptr<VLGitRepository> m_repository;
    QList<VLGitPushTarget> m_pushTargets;
    QPointer<QComboBox> m_targetPopUp;
    QPointer<QCheckBox> m_pushTagsCheckbox;
    QPointer<QCheckBox> m_recurseSubmodulesCheckbox;
    QPointer<QComboBox> m_recurseSubmoduleModePopUp;
    QPointer<QCheckBox> m_forceCheckbox;
};
