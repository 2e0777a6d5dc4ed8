#pragma once

#include "VLDiffChunkCommand.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLDiffItemControllerDelegate.h"

#include <QTableWidget>
#include <memory>

class VLDiffItemController;
class VLDiffItemTableViewDelegate;
class VLGitRepository;

// The table of one working-copy file's diff: the rows of its item controller, changed row by row
// as the controller reports, so unchanged chunks keep their place and their line selection. The
// line selection of a chunk lives on its two items; the chunk header's buttons turn into chunk
// commands for the delegate. A failed load shows its error and no buttons. Main thread.
class VLDiffItemTableView : public QTableWidget,
                            private VLDiffItemControllerDelegate,
                            private VLDiffChunkContentCellViewDelegate {
    Q_OBJECT
public:
    explicit VLDiffItemTableView(const std::shared_ptr<VLGitRepository>& repository,
                                 QWidget* parent = nullptr);
    ~VLDiffItemTableView() override;

    VLDiffItemController& diffItemController() const { return *m_diffItemController; }
    void setDelegate(VLDiffItemTableViewDelegate* delegate) { m_delegate = delegate; }
    // A read-only table shows no buttons and selects no lines.
    void setEditable(bool editable) { m_editable = editable; }

    // Asks the delegate for the command of the chunk at that index, on its selected lines if any,
    // else on the whole chunk; nothing when the mode does not offer it or the rows are stale.
    void performChunkCommand(VLDiffChunkCommandKind kind, qsizetype chunkIndex);
    void clearLineSelectionOfChunkAtIndex(qsizetype chunkIndex) { setLineSelectionOfChunk(chunkIndex, {}); }
    // The row of a chunk's header, or -1.
    int rowOfChunkHeaderAtIndex(qsizetype chunkIndex) const;
    VLDiffChunkContentRowHeightCache& rowHeightCache() { return m_rowHeightCache; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void diffItemControllerDidReloadItems(VLDiffItemController*) override;
    void diffItemControllerWillChangeItems(VLDiffItemController*) override;
    void diffItemControllerDidDeleteItemsAtIndexes(VLDiffItemController*,
                                                   const QList<qsizetype>& indexes) override;
    void diffItemControllerDidInsertItemsAtIndexes(VLDiffItemController*,
                                                   const QList<qsizetype>& indexes) override;
    void diffItemControllerDidChangeItems(VLDiffItemController*) override;
    void diffItemControllerDidFailReloading(VLDiffItemController*, const ErrorPtr& error) override;
    void diffChunkContentCellViewDidChangeLineSelection(VLDiffChunkContentCellView* cell,
                                                        const QSet<qsizetype>& selection) override;

    void reloadTable();
    void showError(const ErrorPtr& error);
    void makeCellForRow(int row);
    void updateHeightOfRow(int row);
    void updateRowHeights();
    void setLineSelectionOfChunk(qsizetype chunkIndex, const QSet<qsizetype>& selection);

    std::shared_ptr<VLDiffItemController> m_diffItemController;
    VLDiffItemTableViewDelegate* m_delegate = nullptr;
    VLDiffChunkContentRowHeightCache m_rowHeightCache;
    ObserverToken m_viewStylesObserver;
    bool m_editable = true;
    bool m_showsError = false;
};
