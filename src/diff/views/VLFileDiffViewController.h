/*
 * Declares a controller whose caller sets a file revision and then asks for an update; loading,
 * table building and resizing follow from overridden hooks and private delegate callbacks. The
 * table, the item controller and the options are each created late, so their members can be null.
 */
#pragma once

#include "NotificationCenter.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLFileDiffItemControllerDelegate.h"
#include "VLGitFileRevision.h"

#include <memory>
#include <optional>

class QTableWidget;
class VLFileDiffItemController;
class VLGitDiffOptions;
class VLGitRepository;

// Names of the values kept in the view state; updateViewComponents() reloads the diff when one of
// them changes.
inline constexpr char VLFileDiffViewFilePathKey[] = "filePath";
inline constexpr char VLFileDiffViewRevisionKey[] = "revision";
inline constexpr char VLFileDiffViewMergeDiffModeKey[] = "mergeDiffModeKey";
inline constexpr char VLFileDiffViewDiffContextLinesKey[] = "diffContextLinesKey";

// One file's diff at one commit as a read-only table: the header row, then per chunk its header
// row and its lines. Reloads when the file, the revision, the repository or a diff setting
// changes; a failed load shows its error, a diff without changes the empty row.
class VLFileDiffViewController : public VLAbstractRepositoryViewController,
                                 private VLFileDiffItemControllerDelegate {
    Q_OBJECT
public:
    explicit VLFileDiffViewController(QObject* parent = nullptr);
    ~VLFileDiffViewController() override;

    const std::optional<VLGitFileRevision>& fileRevision() const { return m_fileRevision; }
    // Stores the value only: the table follows at the next update.
    void setFileRevision(const std::optional<VLGitFileRevision>& fileRevision)
    {
        m_fileRevision = fileRevision;
    }

    // Null until loadView() has run.
    QTableWidget* tableView() const { return m_tableView; }
    // Null while there is no repository.
    VLFileDiffItemController* fileDiffItemController();
    // Refers to the member that each update resets, so copy the pointer to keep one set of
    // options.
    const std::shared_ptr<VLGitDiffOptions>& diffOptions();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fileDiffItemControllerDidReloadItems(VLFileDiffItemController* controller) override;
    void fileDiffItemControllerDidFailReloadingWithError(VLFileDiffItemController* controller,
                                                         const ErrorPtr& error) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    void reloadTable();
    void updateRowHeights();
    void updateColors();
    void showLargeDiff();

    std::optional<VLGitFileRevision> m_fileRevision;
    std::shared_ptr<VLFileDiffItemController> m_fileDiffItemController;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    // Emptied when the view styles change.
    VLDiffChunkContentRowHeightCache m_rowHeightCache;
    ObserverToken m_viewStylesObserver;
    // Outlives the options, which are rebuilt at each update.
    bool m_showsLargeDiffs = false;
    QTableWidget* m_tableView = nullptr;
};
