#pragma once

#include "NotificationCenter.h"
#include "ZODivDiffChunk.h"

#include <QSet>
#include <QWidget>
#include <optional>

class QScrollBar;
class QAbstractItemView;
class QTableView;
class QTreeView;
class VLDiffChunkContentCellView;
class VLDiffChunkView;

class VLDiffChunkContentCellViewDelegate {
public:
    virtual ~VLDiffChunkContentCellViewDelegate() = default;
    virtual void diffChunkContentCellViewDidChangeLineSelection(VLDiffChunkContentCellView* cell,
                                                                const QSet<qsizetype>& selection) = 0;
};

// The table cell of a chunk's lines. An editable cell lets the user choose lines for staging
// (never those of a submodule pointer); its selection survives reloads, so what a later command
// acts on is always what the cell shows. A cell less tall than its lines scrolls them with a
// scroll bar of its own.
class VLDiffChunkContentCellView : public QWidget {
    Q_OBJECT
public:
    explicit VLDiffChunkContentCellView(QWidget* parent = nullptr);

    void setDelegate(VLDiffChunkContentCellViewDelegate* delegate) { m_delegate = delegate; }
    void setDiffChunk(const std::optional<ZODivDiffChunk>& diffChunk);
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable);
    const QSet<qsizetype>& selectedLineIndexes() const { return m_selectedLineIndexes; }
    void setLineSelection(const QSet<qsizetype>& selection);
    // Whether every index lies within the chunk's lines (true for none).
    bool canApplyLineSelection(const QSet<qsizetype>& selection) const;
    void reloadView();

    static qreal heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width);
    // The height of the row of a chunk `chunkHeight` tall in the table: a table's rows stop at its
    // header's largest section (some 60,000 lines), so a taller chunk's row is as tall as the table
    // shows, and its cell scrolls.
    static int rowHeightInTable(qreal chunkHeight, const QTableView& table);
    // The same in a tree view, whose rows stop at 32,767 pixels (some 2,000 lines).
    static int rowHeightInTree(qreal chunkHeight, const QTreeView& tree);
    VLDiffChunkView* chunkView() const { return m_chunkView; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    static int rowHeightInView(qreal chunkHeight, int tallestRow, const QAbstractItemView& view);
    void layoutChunkView();

    VLDiffChunkView* m_chunkView;
    QScrollBar* m_scrollBar;
    VLDiffChunkContentCellViewDelegate* m_delegate = nullptr;
    std::optional<ZODivDiffChunk> m_diffChunk;
    bool m_editable = false;
    QSet<qsizetype> m_selectedLineIndexes;
    ObserverToken m_viewStylesObserver;
};
