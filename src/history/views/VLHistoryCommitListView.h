#pragma once

#include "KDItemViewActions.h"

#include <QBasicTimer>
#include <QTableView>

// The table of the history list. Its rows are sections of a hidden vertical header of fixed
// height, so a page of new rows only extends that header. Appended rows are laid out at most once
// a frame, however fast they come: past the last row shown they change nothing on screen but the
// scroll bar, so their layout does not repaint the rows shown; where they show (a short list, the
// loading row in view at the end) the rows shown repaint.
// Whatever else lays the rows out again (a reset, removed rows, a new font or style) does so at once.
// The graph is as wide as the lanes of the rows in view: a scroll that changes that width
// repaints every row shown, so that their texts start at one x.
// Tab leaves the list, and a click on a row that cannot be selected (a date heading) keeps the
// selection; the keys step over such rows to the next commit, and Home and End go to the list's ends
// (onto the first commit, the list shows from its top).
// At the last commit loaded, End, Page Down and Down ask for the next page, as the wheel does; End
// goes on page by page to the history's last commit, until another key, a click or another query;
// a reload of the same list (a branch or a tag that moved) does not stop it.
class VLHistoryCommitListView : public KDItemViewActions<QTableView> {
    Q_OBJECT
public:
    explicit VLHistoryCommitListView(QWidget* parent = nullptr);

    void doItemsLayout() override;
    void reset() override;
    // Lays out rows not yet laid out first: their page may have come this frame.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Another query's rows are coming: End no longer goes on.
    void stopGoingToEnd() { m_goesToEnd = false; }
    // Scrolls so that the row's top is as near to `y` of the viewport as the scroll steps allow.
    void scrollRowToViewportY(int row, int y);
    // Whether the whole row shows with the list scrolled to its top.
    bool isRowInViewWhenScrolledToTop(int row);

Q_SIGNALS:
    // A double click on a row, or Return on the current one.
    void rowOpened(const QModelIndex& index);
    // A left click on a row that it selected, at a point of the viewport.
    void rowClicked(const QModelIndex& index, const QPoint& position);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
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
    // The first and the last row that can be selected; -1 with none.
    int firstCommitRow() const;
    int lastCommitRow() const;
    // Asks for the next page while End goes on, and selects the last commit once all have come.
    void goOnToEnd();
    bool m_goesToEnd = false;

    // Sizes the graph to the rows in view; true when that changed its width.
    bool fitGraphToRowsShown();
    // The last row whose top is in the viewport; -1 when the rows end above the viewport's
    // bottom, where new rows would show.
    int lastRowShown() const;

    // Since the last layout: rows were appended out of view, in view, and something else needs
    // the rows laid out at once.
    bool m_hasRowsAppendedOutOfView = false;
    bool m_hasRowsAppendedInView = false;
    bool m_needsRepaint = false;
    // Runs while appended rows wait for their layout; with rows in view it repaints them.
    QBasicTimer m_geometryTimer;
    bool m_repaintsWithGeometry = false;
};
