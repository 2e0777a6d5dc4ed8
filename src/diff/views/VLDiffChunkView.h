#pragma once

#include "VLDiffChunkLineNumbersViewDelegate.h"
#include "ZODivDiffChunk.h"

#include <QWidget>
#include <functional>
#include <optional>

class VLDiffChunkContentView;
class VLDiffChunkLineNumbersView;

// A chunk's gutter beside its text: the gutter takes the text's line rectangles, and a selection
// made in the gutter is shown by the text.
class VLDiffChunkView : public QWidget, private VLDiffChunkLineNumbersViewDelegate {
    Q_OBJECT
public:
    using SelectionHandler = std::function<void(const QSet<qsizetype>& selection)>;

    explicit VLDiffChunkView(QWidget* parent = nullptr);

    void setDiffChunk(const std::optional<ZODivDiffChunk>& diffChunk);
    void setSelectable(bool selectable);
    // Called with the whole selection after every gesture in the gutter.
    void setSelectionHandler(SelectionHandler handler) { m_selectionHandler = std::move(handler); }
    void reloadView();
    // Shown by both the gutter and the text.
    void setLineSelection(const QSet<qsizetype>& selection);
    // Outlines the line the keyboard is on across gutter and text; -1 for none.
    void setCursorLineIndex(qsizetype index);

    static qreal heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width);

    VLDiffChunkContentView* contentView() const { return m_contentView; }
    VLDiffChunkLineNumbersView* lineNumbersView() const { return m_lineNumbersView; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF diffChunkLineNumbersViewDrawingRectForLineContentAtIndex(VLDiffChunkLineNumbersView* view,
                                                                    qsizetype index) override;
    void diffChunkLineNumbersViewDidSelectLinesAtIndexes(VLDiffChunkLineNumbersView* view,
                                                         const QSet<qsizetype>& indexes) override;
    void diffChunkLineNumbersViewDidDeselectLinesAtIndexes(VLDiffChunkLineNumbersView* view,
                                                           const QSet<qsizetype>& indexes) override;
    void diffChunkLineNumbersViewDidChangeLineSelection(VLDiffChunkLineNumbersView* view,
                                                        const QSet<qsizetype>& selection) override;

    VLDiffChunkLineNumbersView* m_lineNumbersView;
    VLDiffChunkContentView* m_contentView;
    std::optional<ZODivDiffChunk> m_diffChunk;
    SelectionHandler m_selectionHandler;
};
