#pragma once

#include "Error.h"
#include "VLGitMergeConflictInfo.h"
#include "VLWorkingCopyConflictViewController.h"

#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The conflict of one unmerged file: MY VERSION and THEIR VERSION side by side, loaded in the
// background (a newer load wins; a failed one says so), and the action that resolves it: with the
// version chosen by a click, or, with none chosen, as the file now stands in the working tree.
// Resolving is the working copy's undo step "Resolve Entries". Main thread only.
class VLMergeConflictViewController : public VLWorkingCopyConflictViewController {
    Q_OBJECT
public:
    enum class Choice { None, Mine, Theirs };
    using VLWorkingCopyConflictViewController::VLWorkingCopyConflictViewController;

    void setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry) override;
    Choice choice() const { return m_choice; }
    void setChoice(Choice choice);
    // "Resolve Using My Version", "… Their Version" or "… Current Version".
    QString resolveButtonTitle() const;
    void resolve();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

private:
    void load();
    void showInfo(const VLGitMergeConflictInfo& info);
    void showError(const ErrorPtr& error);

    std::optional<VLGitWorkingTreeEntry> m_entry;
    Choice m_choice = Choice::None;
    quint64 m_loadNumber = 0;
    QPointer<QToolButton> m_mineButton;
    QPointer<QToolButton> m_theirsButton;
    QPointer<QPlainTextEdit> m_mineText;
    QPointer<QPlainTextEdit> m_theirsText;
    QPointer<QLabel> m_messageLabel;
    QPointer<QPushButton> m_resolveButton;
    QPointer<QPushButton> m_mergeToolButton;
};
