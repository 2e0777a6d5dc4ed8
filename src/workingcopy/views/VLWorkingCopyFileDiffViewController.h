#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLDiffChunkCommand.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableViewDelegate.h"
#include "VLGitWorkingTreeEntry.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QPushButton;
class VLDiffContextLinesMenuController;
class VLDiffItemTableView;
class VLDialogueWindowController;
class VLGitRepositoryController;

// The text diff of one working-tree entry, unstaged (working tree against index) or staged (index
// against HEAD), whose chunks and selected lines are staged, unstaged or discarded as patches
// through the repository controller, each an undo step. A changed file mode is a row of its own
// above the diff, so that no chunk command touches it. Rows of unchanged chunks, and their line
// selection, stay across reloads. Main thread only.
class VLWorkingCopyFileDiffViewController : public VLAbstractRepositoryViewController,
                                            private VLDiffItemTableViewDelegate {
    Q_OBJECT
public:
    explicit VLWorkingCopyFileDiffViewController(QObject* parent = nullptr);
    ~VLWorkingCopyFileDiffViewController() override;

    const std::optional<VLGitWorkingTreeEntry>& workingTreeEntry() const { return m_workingTreeEntry; }
    // Another path turns the full diff off again.
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry);
    VLDiffMode diffMode() const { return m_diffMode; }
    void setDiffMode(VLDiffMode diffMode);
    // The rows' controller; null until the view has loaded.
    VLDiffItemController* diffItemController() const;
    VLDiffItemTableView* tableView() const { return m_tableView; }

    bool showsFullDiff() const { return m_showsFullDiff; }
    void setShowsFullDiff(bool shows);
    bool ignoresWhitespaceChanges() const { return m_ignoresWhitespaceChanges; }
    // Also the setting of later diffs.
    void setIgnoresWhitespaceChanges(bool ignores);
    // While a command waits for the diff to follow, and while an action updates the working copy.
    bool isLocked() const { return m_locked; }

    // Loads the diff again at the next update, keeping the rows of unchanged chunks.
    void setNeedsReload();
    void update() override;

    // The discard confirmation while it is shown.
    VLDialogueWindowController* dialogueWindowController() const { return m_dialogueWindowController.get(); }
    QWidget* modeChangeView() const { return m_modeChangeView; }
    QList<QPushButton*> visibleModeChangeButtons() const;
    QComboBox* contextLinesPopUpButton() const { return m_contextLinesPopUpButton; }
    QCheckBox* ignoreWhitespaceCheckBox() const { return m_ignoreWhitespaceCheckBox; }
    QCheckBox* fullDiffCheckBox() const { return m_fullDiffCheckBox; }

    // Answers "stageChunk:", "unstageChunk:" and "discardChunk:" for the chunk the keyboard is
    // on in the diff (its chosen lines, if any) while the diff has the focus; the item names
    // what it acts on.
    bool validateUserInterfaceItem(QAction* item) override;

    void repositoryDidChangeWorkingTree(const Notification& notification) override;
    void repositoryWillUpdateWorkingCopy(const Notification& notification) override;
    void repositoryDidUpdateWorkingCopy(const Notification& notification) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;

private:
    void diffItemTableViewDidRequestChunkCommand(VLDiffItemTableView* view,
                                                 const VLDiffChunkCommand& command) override;
    void diffItemTableViewDidUpdateItems(VLDiffItemTableView*) override;
    void performChunkCommand(const VLDiffChunkCommand& command);
    void performCommandOnCurrentChunk(VLDiffChunkCommandKind kind);
    // Asks before a discard unless the user chose not to be asked; the discard goes only while the
    // diff shown is the one asked about.
    void confirmDiscard(const QString& discarded,
                        std::function<void(VLWorkingCopyFileDiffViewController&)> discard);
    std::optional<QByteArray> shownDiffBytes() const; // none while no diff is shown
    void performModeChangeCommand(VLDiffChunkCommandKind kind);
    void updateDiffItemControllerIfNeeded();
    void updateModeChangeView();
    VLGitRepositoryController& repositoryController();

    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    VLDiffMode m_diffMode = VLDiffMode(0);
    bool m_showsFullDiff = false;
    bool m_ignoresWhitespaceChanges = false;
    bool m_locked = false;
    bool m_needsReload = false;
    std::shared_ptr<VLGitRepositoryController> m_repositoryController;
    std::unique_ptr<VLDiffContextLinesMenuController> m_diffContextLinesMenuController;
    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    VLDiffItemTableView* m_tableView = nullptr;
    QWidget* m_modeChangeView = nullptr;
    QPushButton* m_discardModeChangeButton = nullptr;
    QPushButton* m_stageModeChangeButton = nullptr;
    QPushButton* m_unstageModeChangeButton = nullptr;
    QComboBox* m_contextLinesPopUpButton = nullptr;
    QCheckBox* m_ignoreWhitespaceCheckBox = nullptr;
    QCheckBox* m_fullDiffCheckBox = nullptr;
};
