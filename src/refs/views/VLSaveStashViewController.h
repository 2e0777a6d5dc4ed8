#pragma once

#include "NotificationCenter.h"
#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class VLGitRepository;

inline constexpr char VLUserDefaultsSaveStashOptionIncludeUntrackedFiles[] =
    "VLUserDefaultsSaveStashOptionIncludeUntrackedFiles";
inline constexpr char VLUserDefaultsSaveStashOptionKeepIndex[] = "VLUserDefaultsSaveStashOptionKeepIndex";

// "Save Stash": a message and whether untracked files go too and staged changes stay staged; the
// two choices are remembered for the next time.
class VLSaveStashViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLSaveStashViewController(std::shared_ptr<VLGitRepository> repository,
                                       QObject* parent = nullptr);

    QString message() const;
    bool includesUntrackedFiles() const;
    bool keepsIndex() const;
    // `VLGitSaveStashOptions`.
    unsigned saveStashOptions() const;
    // Only untracked files changed: nothing would be saved without them.
    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    bool canStashOnlyUntrackedFiles() const;

    const std::shared_ptr<VLGitRepository> m_repository;
    QPointer<QLineEdit> m_messageField;
    QPointer<QCheckBox> m_includeUntrackedCheckBox;
    QPointer<QCheckBox> m_keepIndexCheckBox;
    ObserverToken m_workingTreeObserver;
};
