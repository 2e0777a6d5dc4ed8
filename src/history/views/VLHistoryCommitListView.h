#pragma once

#include <QBasicTimer>
#include <QTableView>

// The table of the history list. Its rows are sections of a hidden vertical header of fixed
// height, so a page of new rows only extends that header; rows appended past the last row shown
// change nothing on screen but the scroll bar, so their layout does not repaint the rows shown,
// and the scroll bar follows them at most once a frame.
// Whatever else lays the rows out again (a reset, removed rows, a new font or style) repaints.
// The graph is as wide as the lanes of the rows in view: a scroll that changes that width
// repaints every row shown, so that their texts start at one x.
// Tab leaves the list, and a click on a row that cannot be selected (a date heading) keeps the
// selection.
class VLHistoryCommitListView : public QTableView {
    Q_OBJECT
public:
    explicit VLHistoryCommitListView(QWidget* parent = nullptr);

    void doItemsLayout() override;
    void reset() override;

Q_SIGNALS:
    // A double click on a row, or Return on the current one.
    void rowOpened(const QModelIndex& index);
    // A left click on a row that it selected, at a point of the viewport.
    void rowClicked(const QModelIndex& index, const QPoint& position);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Sizes the graph to the rows in view; true when that changed its width.
    bool fitGraphToRowsShown();
    // The last row whose top is in the viewport; -1 when the rows end above the viewport's
    // bottom, where new rows would show.
    int lastRowShown() const;

    // Since the last layout: rows were appended out of view, and something else needs the rows repainted.
    bool m_hasRowsAppendedOutOfView = false;
    bool m_needsRepaint = false;
    // Runs while the scroll bar has yet to follow rows appended out of view.
    QBasicTimer m_geometryTimer;
};
