#pragma once

#include "VLDiffChunkCommand.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkContentRowHeightCache.h"
#include "VLDiffItemControllerDelegate.h"

#include <QPointer>
#include <QTableWidget>
#include <memory>
#include <optional>

class VLDiffItem;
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
    // That command, or none when the mode does not offer it or the rows are stale.
    std::optional<VLDiffChunkCommand> chunkCommand(VLDiffChunkCommandKind kind, qsizetype chunkIndex) const;

    // The keyboard's place: a changed line of a chunk (or a chunk without any), moved by the arrow
    // keys, to the next or previous chunk with Ctrl; Shift with the arrows chooses the lines passed
    // over, Space the line alone, Escape clears the chunk's choice. Shown while the focus is here;
    // after a command it stays on its chunk, or goes to the chunk that took that chunk's place.
    // -1 while there is none.
    qsizetype currentChunkIndex() const;
    qsizetype currentLineIndex() const { return m_currentLineIndex; }
    QSet<qsizetype> selectedLinesOfCurrentChunk() const;
    // The chosen lines' text, chunk after chunk, each whole with its line break; what Ctrl+C copies.
    QString textOfChosenLines() const;
    // The focus is on the table or in one of its cells.
    bool hasKeyboardFocus() const;
    void clearLineSelectionOfChunkAtIndex(qsizetype chunkIndex) { setLineSelectionOfChunk(chunkIndex, {}); }
    // The row of a chunk's header, or -1.
    int rowOfChunkHeaderAtIndex(qsizetype chunkIndex) const;
    VLDiffChunkContentRowHeightCache& rowHeightCache() { return m_rowHeightCache; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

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
    // The commands the chunk's header offers: those with a patch in the table's mode.
    QList<VLDiffChunkCommandKind> offeredCommandKinds(qsizetype chunkIndex) const;
    void updateHeightOfRow(int row);
    void updateRowHeights();
    void setLineSelectionOfChunk(qsizetype chunkIndex, const QSet<qsizetype>& selection);
    // The rows in sight before a change, top first, with their places in the viewport.
    QList<std::pair<std::weak_ptr<VLDiffItem>, int>> rowsInSight() const;
    void keepRowsInSightWhereTheyWere();

    struct CursorPosition {
        int row = -1; // the chunk's content row
        qsizetype line = -1;
        bool operator==(const CursorPosition&) const = default;
    };
    // Every place the cursor can take, in the order of the rows.
    QList<CursorPosition> cursorPositions() const;
    CursorPosition currentPosition() const;
    void moveCursorTo(const CursorPosition& position);
    // Keeps the cursor on its chunk when that stays, else on the chunk now at its place.
    void restoreCursor();
    void updateCursorView();
    // The cursor's line, top and bottom in the viewport; none without a cursor.
    std::optional<std::pair<int, int>> cursorLineSpan() const;
    bool isCursorInSight() const;
    void scrollCursorIntoView();
    // Shift with an arrow: the lines from the anchor to the new place join the chosen ones.
    void extendLineSelection(int step);
    void toggleSelectionOfCurrentLine();
    bool isCurrentChunkSelectable() const;

    std::shared_ptr<VLDiffItemController> m_diffItemController;
    VLDiffItemTableViewDelegate* m_delegate = nullptr;
    VLDiffChunkContentRowHeightCache m_rowHeightCache;
    ObserverToken m_viewStylesObserver;
    bool m_editable = true;
    bool m_showsError = false;
    std::weak_ptr<VLDiffItem> m_currentItem;
    qsizetype m_currentChunkPosition = -1;
    qsizetype m_currentLineIndex = -1;
    // The file ranges of the cursor's chunk: a chunk in its place that starts where it did on a
    // side the command left alone is that chunk, changed by lines staged, unstaged or discarded.
    QList<ZODivLineRange> m_currentChunkRanges;
    qsizetype m_selectionAnchor = -1;
    // The choice before the lines from the anchor were added: going back takes them off again.
    QSet<qsizetype> m_selectionBase;
    QPointer<VLDiffChunkContentCellView> m_cursorCell;
    // Whether the cursor's line was in sight before the rows last changed.
    bool m_isCursorInSight = true;
    // Taken before the rows change; empty while the diff is scrolled to its top.
    QList<std::pair<std::weak_ptr<VLDiffItem>, int>> m_rowsInSight;
    int m_scrollValueBeforeChange = 0;
    QMetaObject::Connection m_focusChangeConnection;
    // A cursor belongs to one file's diff in one mode.
    std::optional<std::pair<QByteArray, int>> m_cursorDiffKey;
};
