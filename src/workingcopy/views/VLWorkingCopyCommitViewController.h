#pragma once

#include "VLAbstractRepositoryViewController.h"

#include <memory>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class VLGitComposeCommitController;
class VLWorkingCopyCommitterIdentityMenuGenerator;

inline constexpr char VLUserDefaultsCommitOptionSignOff[] = "VLUserDefaultsCommitOptionSignOff";

// The commit composer's view in the working copy: subject with its length counter, a body that
// folds away while it is empty and not edited, amend and sign-off, who commits, and the commit
// button. Ctrl+Return (or Enter) in the message commits when the composer allows it; holding Alt
// outside the fields turns Commit into Amend, and Stage All into Unstage All, for as long as it is
// held. The view is locked while
// the working copy updates and while a commit runs; a running commit reads "Committing…" on the
// button and shows a busy bar in the counter's place. Main thread only.
class VLWorkingCopyCommitViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    explicit VLWorkingCopyCommitViewController(const std::shared_ptr<VLGitRepository>& repository,
                                               QObject* parent = nullptr);
    ~VLWorkingCopyCommitViewController() override;

    VLGitComposeCommitController& composeCommitController() const { return *m_composeCommitController; }
    QString commitButtonTitle() const;
    QString amendOptionTitle() const;
    // "Unstage All" while Alt is held with staged changes, or when nothing is left to stage.
    QString stageButtonTitle() const;
    bool isUnstageAllOptionActive() const { return m_unstageAllOptionActive; }
    // Unstages everything while the button reads "Unstage All", else stages everything.
    void stageAllItems();
    bool isCommitting() const { return m_committing; }
    bool isViewLocked() const { return m_viewIsLocked; }
    bool isQuickAmendOptionActive() const { return m_quickAmendOptionActive; }
    bool isEditingCommitMessage() const;

    void commit();
    // A message from outside fills the fields (an empty one changes nothing); the subject gets the focus.
    void updateComposeCommitMessage(const QString& message);

    void repositoryDidUpdate(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidStartCommit(const Notification& notification) override;
    void repositoryDidFinishCommit(const Notification& notification) override;

    void alternateKeyDown(QKeyEvent* event) override;
    void alternateKeyUp(QKeyEvent* event) override;
    bool shouldHandleObservedKeyEquivalentEvent(QKeyEvent* event) override;
    void observedKeyEquivalentPressed(QKeyEvent* event) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Asks first when the signing key is another address's.
    void commitSigned();
    // Hands the composed message to the commit command; commit() warns first where it must.
    void performCommit();
    void updateOptions();
    void updateIdentity();
    void updateStagingState();
    // Copies the composer's state into the controls.
    void refreshControls();
    void lockView();
    void unlockView();
    void expandCommitBodyField();
    // A message pasted whole into the subject field: its first line stays the subject, the rest
    // goes before the description, where the cursor follows it.
    void splitPastedSubject(const QString& text, qsizetype lineBreak);
    void collapseCommitBodyFieldIfNeeded();
    // Puts the check boxes beside the identity and the buttons when the view has room for them
    // there, else on a row of their own above them; the author an amend keeps goes on a line of its
    // own where it would be cut beside the buttons.
    void placeOptions();

    std::unique_ptr<VLGitComposeCommitController> m_composeCommitController;
    std::unique_ptr<VLWorkingCopyCommitterIdentityMenuGenerator> m_identityMenuGenerator;
    QLineEdit* m_subjectField = nullptr;
    QLabel* m_subjectCounter = nullptr;
    QProgressBar* m_commitProgressIndicator = nullptr;
    QPlainTextEdit* m_bodyField = nullptr;
    QHBoxLayout* m_optionsRow = nullptr;
    QHBoxLayout* m_wrappedOptionsRow = nullptr;
    QHBoxLayout* m_authorRow = nullptr;
    QCheckBox* m_amendCheckbox = nullptr;
    QCheckBox* m_signOffCheckbox = nullptr;
    QLabel* m_identityLabel = nullptr;
    QToolButton* m_identityButton = nullptr;
    QPushButton* m_commitButton = nullptr;
    QPushButton* m_stageButton = nullptr;
    QTimer* m_draftSaveTimer = nullptr;
    bool m_quickAmendOptionActive = false;
    bool m_identityLabelNamesAuthor = false;
    bool m_unstageAllOptionActive = false;
    bool m_canStageChanges = false;
    bool m_canUnstageChanges = false;
    bool m_committing = false;
    bool m_waitsForGPGKeys = false;
    bool m_viewIsLocked = false;
};
