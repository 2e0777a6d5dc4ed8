/*
 * Shows one diff as a single-column table and lays a keyboard cursor over its changed lines. Rows
 * mirror the items of VLDiffItemController by index, except while a single error row stands for
 * them all. A chunk is a header row followed by its content row, and both items carry the same
 * line selection. A partial change runs from the will-change callback through deletions and
 * insertions to the did-change one, which restores scrolling and cursor. The cursor is stored as a
 * weak item and a line, not as a row, so it follows its chunk when rows move.
 */
#include "VLDiffItemTableView.h"

#include "Error.h"
#include "VLDiffChunkContentView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffChunkLineNumbersView.h"
#include "VLDiffChunkView.h"
#include "VLDiffEmptyCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffItem.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableViewDelegate.h"
#include "VLDiffViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

VLDiffItemTableView::VLDiffItemTableView(const std::shared_ptr<VLGitRepository>& repository, QWidget* parent)
    : QTableWidget(0, 1, parent)
    , m_diffItemController(std::make_shared<VLDiffItemController>(repository))
{
    // The controller keeps a plain pointer back to the table; the destructor takes it away again.
    m_diffItemController->setDelegate(this);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // The only column fills the viewport, whose width is what the row heights are computed for.
    horizontalHeader()->setStretchLastSection(true);
    // Heights are set by updateHeightOfRow and are not the user's to drag.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A table's Tab walks its cells, round and round: Tab leaves the diff instead.
    setTabKeyNavigation(false);
    // Cached chunk heights belong to the old styles, so the cache is emptied before the heights
    // are computed again.
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr, [this](const Notification&) {
            m_rowHeightCache.clear();
            VLViewStyles::repository().diff().applyColorsToView(*this);
            updateRowHeights();
        });
    VLViewStyles::repository().diff().applyColorsToView(*this);
    // The cursor shows while the focus is on the table or in a cell's text.
    m_focusChangeConnection =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
            const auto isHere = [this](QWidget* widget) {
                return widget && (widget == this || isAncestorOf(widget));
            };
            // Covers focus entering, leaving and moving between the table and its cells; changes
            // elsewhere in the application are ignored.
            if (isHere(old) || isHere(now))
                updateCursorView();
        });
}

VLDiffItemTableView::~VLDiffItemTableView()
{
    // The cells going with the table move the focus, after the cursor's members have gone.
    disconnect(m_focusChangeConnection);
    // The controller is held by a shared pointer and could be kept by another holder, so it must
    // not call back into a destroyed table.
    m_diffItemController->setDelegate(nullptr);
}

// Both the header's buttons and callers with a chunk index come through here. A command that
// cannot be built now is dropped without a message.
void VLDiffItemTableView::performChunkCommand(VLDiffChunkCommandKind kind, qsizetype chunkIndex)
{
    if (!m_delegate)
        return;
    if (const auto command = chunkCommand(kind, chunkIndex))
        m_delegate->diffItemTableViewDidRequestChunkCommand(this, *command);
}

// Builds the command from the current items at the time of the request. The chosen lines are read
// from the header's item, which is why each change of the selection must be written to the header
// as well as to the content.
std::optional<VLDiffChunkCommand> VLDiffItemTableView::chunkCommand(VLDiffChunkCommandKind kind,
                                                                    qsizetype chunkIndex) const
{
    const std::optional<ZODivDiff>& diff = m_diffItemController->diff();
    const int row = rowOfChunkHeaderAtIndex(chunkIndex);
    // The error row has no item behind it, and an index whose chunk has gone finds no header row.
    if (m_showsError || !m_editable || !diff || row < 0)
        return std::nullopt;
    return VLDiffChunkCommand::commandWithKind(kind, m_diffItemController->diffMode(), *diff, chunkIndex,
                                               m_diffItemController->items()[row]->selectedLineIndexes(),
                                               m_diffItemController->ignoresWhitespaceChanges());
}

// Returns -1 when there is no cursor, an index that chunkCommand answers with nothing.
qsizetype VLDiffItemTableView::currentChunkIndex() const
{
    const CursorPosition position = currentPosition();
    return position.row < 0 ? -1 : m_diffItemController->items()[position.row]->diffChunkIndex();
}

QSet<qsizetype> VLDiffItemTableView::selectedLinesOfCurrentChunk() const
{
    const CursorPosition position = currentPosition();
    return position.row < 0 ? QSet<qsizetype>()
                            : m_diffItemController->items()[position.row]->selectedLineIndexes();
}

// Gathers the chosen lines of all chunks, in the order of the diff, each followed by a line break.
QString VLDiffItemTableView::textOfChosenLines() const
{
    QString text;
    for (const std::shared_ptr<VLDiffItem>& item : m_diffItemController->items()) {
        // Only content items count: the header carries the same selection, and reading both would
        // copy each line twice.
        const ZODivDiffChunk* chunk = item->isChunkContentType() ? item->diffChunk() : nullptr;
        if (!chunk || item->selectedLineIndexes().isEmpty())
            continue;
        QList<qsizetype> lines = item->selectedLineIndexes().values();
        std::sort(lines.begin(), lines.end());
        for (const qsizetype line : lines)
            if (line >= 0 && line < chunk->lines().size())
                text += chunk->lines()[line].content() + u'\n';
    }
    return text;
}

bool VLDiffItemTableView::hasKeyboardFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == this || isAncestorOf(focus));
}

// Lists the places the cursor can stand on, from top to bottom; the key handling moves through
// this list by index. A chunk in row 2 with the lines context, removed, added, context gives {2,
// 1} and {2, 2}.
QList<VLDiffItemTableView::CursorPosition> VLDiffItemTableView::cursorPositions() const
{
    QList<CursorPosition> positions;
    if (m_showsError)
        return positions;
    const auto& items = m_diffItemController->items();
    // Items and rows change in separate steps during an update, so both bounds are checked.
    for (int row = 0; row < int(items.size()) && row < rowCount(); ++row) {
        const ZODivDiffChunk* chunk = items[row]->isChunkContentType() ? items[row]->diffChunk() : nullptr;
        if (!chunk)
            continue;
        const qsizetype first = positions.size();
        for (qsizetype line = 0; line < chunk->lines().size(); ++line) {
            const ZODivDiffChunkLine& chunkLine = chunk->lines()[line];
            if (!chunkLine.isContextLine() && !chunkLine.isNoNewlineAtEndOfFileLine())
                positions.append({row, line});
        }
        // A chunk with no changed line still gets one place, with line -1, so that the keyboard
        // can reach it and its commands.
        if (positions.size() == first)
            positions.append({row, -1});
    }
    return positions;
}

// Looks the item up by identity on each call, which gives its row after any move. A negative row
// means no cursor: the item has gone, has no row, or the error is shown.
VLDiffItemTableView::CursorPosition VLDiffItemTableView::currentPosition() const
{
    const std::shared_ptr<VLDiffItem> current = m_currentItem.lock();
    if (!current || m_showsError)
        return {};
    const auto& items = m_diffItemController->items();
    const auto found = std::find(items.begin(), items.end(), current);
    if (found == items.end() || found - items.begin() >= rowCount())
        return {};
    return {int(found - items.begin()), m_currentLineIndex};
}

// Also remembers the chunk's index and line ranges, because restoreCursor needs them after the
// item itself has gone. A row out of range clears the cursor. The selection anchor is left to the
// caller, since extending a choice must keep it.
void VLDiffItemTableView::moveCursorTo(const CursorPosition& position)
{
    const auto& items = m_diffItemController->items();
    if (position.row < 0 || position.row >= items.size()) {
        m_currentItem.reset();
        m_currentChunkPosition = m_currentLineIndex = -1;
        m_currentChunkRanges.clear();
    } else {
        m_currentItem = items[position.row];
        m_currentChunkPosition = items[position.row]->diffChunkIndex();
        m_currentLineIndex = position.line;
        const ZODivDiffChunk* chunk = items[position.row]->diffChunk();
        m_currentChunkRanges = chunk ? chunk->fileRanges() : QList<ZODivLineRange>();
    }
    updateCursorView();
}

// Finds the cursor's place after the rows changed. If the item is still there, the cursor stays in
// it; if it has gone, the chunk now at its index takes over; with no earlier cursor, the first
// place is used, and only when the table has the focus.
void VLDiffItemTableView::restoreCursor()
{
    const std::optional<VLGitWorkingTreeEntry>& entry = m_diffItemController->workingTreeEntry();
    const auto key =
        std::pair(entry ? entry->filePath() : QByteArray(), int(m_diffItemController->diffMode()));
    // Another file or diff mode is another diff, where the old chunk index says nothing about the
    // new chunks.
    if (m_cursorDiffKey != key) {
        m_cursorDiffKey = key;
        m_currentItem.reset();
        m_currentChunkPosition = m_currentLineIndex = -1;
    }
    const QList<CursorPosition> positions = cursorPositions();
    const CursorPosition current = currentPosition();
    // A cursor whose chunk went (staged, discarded) follows the user's command to the next one.
    const bool chunkWent = current.row < 0 && m_currentChunkPosition >= 0;
    CursorPosition target;
    if (current.row >= 0) {
        // The chunk stays; its lines may have changed under the cursor.
        for (const CursorPosition& position : positions) {
            if (position.row != current.row)
                continue;
            if (target.row < 0 || position.line <= current.line)
                target = position;
        }
    } else if (m_currentChunkPosition < 0 || positions.isEmpty()) {
        if (m_currentChunkPosition < 0 && hasKeyboardFocus() && !positions.isEmpty())
            target = positions.first();
    } else {
        // The chunk went (staged, discarded): the one now at its place, or the last one.
        const auto& items = m_diffItemController->items();
        // The fallback when the chunk that went was the last: no index below reaches the old one,
        // so the cursor ends on the diff's last place.
        target = positions.last();
        for (const CursorPosition& position : positions) {
            // Example: chunk 2 of 0 to 4 was staged, the rest is numbered anew, and the former
            // chunk 3 is now found as 2.
            if (items[position.row]->diffChunkIndex() >= m_currentChunkPosition) {
                target = position;
                break;
            }
        }
        // Lines of the chunk went and the rest of it is in its place: the cursor goes on to the
        // change at or after its line, as it goes on to the next chunk. It went to the chunk's first
        // change, and a chunk of thousands of lines scrolled back to its top after each line staged.
        const ZODivDiffChunk* chunk = items[target.row]->diffChunk();
        const QList<ZODivLineRange> ranges = chunk ? chunk->fileRanges() : QList<ZODivLineRange>();
        // Either the first or the last range may keep its start while the other moves, so one
        // match is enough. The empty check and the equal counts also make first() and last() valid
        // on both lists.
        const bool sameChunk = !ranges.isEmpty() && ranges.size() == m_currentChunkRanges.size() &&
                               (ranges.first().location == m_currentChunkRanges.first().location ||
                                ranges.last().location == m_currentChunkRanges.last().location);
        if (sameChunk && items[target.row]->diffChunkIndex() == m_currentChunkPosition) {
            for (const CursorPosition& position : positions) {
                if (position.row != target.row)
                    continue;
                target = position;
                if (position.line >= m_currentLineIndex)
                    break;
            }
        }
    }
    // The new cells take their places at the next layout. Otherwise a cursor out of sight, or one
    // placed anew, keeps the user's scrolling: a reload for another file's change jumped to it.
    if (hasKeyboardFocus() && (chunkWent || m_isCursorInSight))
        QMetaObject::invokeMethod(this, &VLDiffItemTableView::scrollCursorIntoView, Qt::QueuedConnection);
    // A refresh that keeps the chunk, its chosen lines and the cursor's line keeps the lines being
    // chosen with Shift+arrows: Shift+Up after it would otherwise only add to the choice.
    const bool keepsChoice =
        current.row >= 0 && target.row == current.row && target.line == current.line &&
        m_diffItemController->items()[current.row]->selectedLineIndexes().contains(m_selectionAnchor);
    // Without its anchor the next Shift+arrow starts a new range from the cursor.
    if (!keepsChoice)
        m_selectionAnchor = -1;
    // Comes last, since it overwrites the chunk index, line and ranges that the steps above
    // compare with.
    moveCursorTo(target);
}

// Only one cell may show the cursor, so the former one is cleared before the new one is marked.
// Without keyboard focus the line index is -1 and no line is marked, though the position itself is
// kept.
void VLDiffItemTableView::updateCursorView()
{
    const CursorPosition position = currentPosition();
    auto* cell =
        position.row < 0 ? nullptr : qobject_cast<VLDiffChunkContentCellView*>(cellWidget(position.row, 0));
    if (m_cursorCell && m_cursorCell != cell)
        m_cursorCell->chunkView()->setCursorLineIndex(-1);
    m_cursorCell = cell;
    if (cell)
        cell->chunkView()->setCursorLineIndex(hasKeyboardFocus() ? position.line : -1);
}

// Gives the top and bottom of the cursor's line in viewport coordinates, or nothing without a
// content cell. For a row at 300, a chunk view at y 0 and a line at 36.5 with height 17.2, the
// span is 336 to 354.
std::optional<std::pair<int, int>> VLDiffItemTableView::cursorLineSpan() const
{
    const CursorPosition position = currentPosition();
    auto* cell =
        position.row < 0 ? nullptr : qobject_cast<VLDiffChunkContentCellView*>(cellWidget(position.row, 0));
    if (!cell)
        return std::nullopt;
    // A place without a line has an empty rectangle, so its span is a point at the top of the
    // chunk view.
    const QRectF line = position.line >= 0
                            ? cell->chunkView()->contentView()->drawingRectForLineAtIndex(position.line)
                            : QRectF();
    // From the row's place, which is current before its cell has been moved there.
    const int top = rowViewportPosition(position.row) + cell->chunkView()->y() + int(line.top());
    return std::pair(top, top + int(std::ceil(line.height())));
}

// A line that is partly visible counts. In a viewport 500 high, the span 490 to 508 is in sight
// and 500 to 518 is not.
bool VLDiffItemTableView::isCursorInSight() const
{
    const std::optional<std::pair<int, int>> span = cursorLineSpan();
    return span && span->second > 0 && span->first < viewport()->height();
}

// Scrolls no further than needed and leaves a cursor already in sight where it is.
void VLDiffItemTableView::scrollCursorIntoView()
{
    const std::optional<std::pair<int, int>> span = cursorLineSpan();
    if (!span)
        return;
    const CursorPosition position = currentPosition();
    auto [top, bottom] = *span;
    // The chunk's header, with its commands, comes into sight with the chunk's first place.
    const QList<CursorPosition> positions = cursorPositions();
    const auto first = std::find_if(positions.begin(), positions.end(),
                                    [&](const CursorPosition& p) { return p.row == position.row; });
    // At the chunk's first place the span is extended upwards by the header row directly above.
    if (first != positions.end() && *first == position && position.row > 0)
        top -= rowHeight(position.row - 1);
    QScrollBar* bar = verticalScrollBar();
    // For a viewport of 500, a span of 480 to 520 scrolls down by 20. A span of 100 to 700 does
    // not fit; it would need 200, but the smaller value, 100, keeps its top from leaving the upper
    // edge.
    if (top < 0)
        bar->setValue(bar->value() + top);
    else if (bottom > viewport()->height())
        bar->setValue(bar->value() + std::min(bottom - viewport()->height(), top));
}

// Choosing lines needs a cursor on a real line, an editable table and a gutter that allows
// selection. Both keyboard ways of choosing ask here first.
bool VLDiffItemTableView::isCurrentChunkSelectable() const
{
    const CursorPosition position = currentPosition();
    const auto* cell = position.row < 0 || position.line < 0
                           ? nullptr
                           : qobject_cast<VLDiffChunkContentCellView*>(cellWidget(position.row, 0));
    return m_editable && cell && cell->chunkView()->lineNumbersView()->isSelectable();
}

// Grows or shrinks a range from the anchor to the cursor, on top of the lines chosen before it
// began. With base {2} and the anchor on 5, going down to 7 gives {2, 5, 6, 7}, and one step back
// up gives {2, 5, 6}.
void VLDiffItemTableView::extendLineSelection(int step)
{
    const CursorPosition position = currentPosition();
    const QList<CursorPosition> positions = cursorPositions();
    const qsizetype at = positions.indexOf(position);
    const qsizetype next = at + step;
    // A choice of lines stays within its chunk.
    if (at < 0 || next < 0 || next >= positions.size() || positions[next].row != position.row ||
        !isCurrentChunkSelectable())
        return;
    const auto& item = m_diffItemController->items()[position.row];
    // Only the first step records the anchor and the base; later steps must keep them, or the
    // range could not shrink again.
    if (m_selectionAnchor < 0) {
        m_selectionAnchor = position.line;
        m_selectionBase = item->selectedLineIndexes();
    }
    moveCursorTo(positions[next]);
    // Starts from the base each time, not from the current selection, which still holds the lines
    // of the previous step.
    QSet<qsizetype> selection = m_selectionBase;
    // Walks the cursor places, so context lines between two changes are not added.
    for (const CursorPosition& p : positions)
        if (p.row == position.row && p.line >= std::min(m_selectionAnchor, positions[next].line) &&
            p.line <= std::max(m_selectionAnchor, positions[next].line))
            selection.insert(p.line);
    setLineSelectionOfChunk(item->diffChunkIndex(), selection);
    scrollCursorIntoView();
}

void VLDiffItemTableView::toggleSelectionOfCurrentLine()
{
    const CursorPosition position = currentPosition();
    if (!isCurrentChunkSelectable())
        return;
    const auto& item = m_diffItemController->items()[position.row];
    QSet<qsizetype> selection = item->selectedLineIndexes();
    // remove() tells whether the line was chosen: if it was, it is now gone, otherwise it is
    // added.
    if (!selection.remove(position.line))
        selection.insert(position.line);
    // The toggled set becomes the base of the next Shift+arrow range.
    m_selectionAnchor = -1;
    setLineSelectionOfChunk(item->diffChunkIndex(), selection);
}

// Handles copying, the cursor, the line choice and scrolling, and passes on what it does not use.
// Plain arrows go from change to change, Control with an arrow from chunk to chunk, Shift with an
// arrow extends the choice.
void VLDiffItemTableView::keyPressEvent(QKeyEvent* event)
{
    // Arrow keys may carry the keypad modifier on macOS and would then match none of the exact
    // comparisons below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    // Lines chosen in the gutter copy as text; the item view would copy its empty cell instead.
    if (event->matches(QKeySequence::Copy)) {
        // With no line chosen the event goes on, in the end to the base class.
        if (const QString text = textOfChosenLines(); !text.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
            return;
        }
    }
    const bool isArrow = key == Qt::Key_Up || key == Qt::Key_Down;
    const int step = key == Qt::Key_Up ? -1 : 1;
    if (isArrow && modifiers == Qt::ShiftModifier) {
        extendLineSelection(step);
        return;
    }
    if (isArrow && (modifiers == Qt::NoModifier || modifiers == Qt::ControlModifier)) {
        const QList<CursorPosition> positions = cursorPositions();
        if (positions.isEmpty())
            return;
        const CursorPosition position = currentPosition();
        qsizetype at = positions.indexOf(position);
        if (at < 0) {
            // Without a cursor, Down enters at the first place and Up at the last.
            at = step > 0 ? 0 : positions.size() - 1;
        } else if (modifiers == Qt::NoModifier) {
            // Stops at both ends instead of going round.
            at = std::clamp<qsizetype>(at + step, 0, positions.size() - 1);
        } else {
            // The first place of the next chunk, or of this one or the one before.
            qsizetype chunkStart = at;
            while (chunkStart > 0 && positions[chunkStart - 1].row == position.row)
                --chunkStart;
            // Take places in rows 2, 2, 2, 4, 4. From index 1, down leads to index 3, the start of
            // row 4; from index 4 there is no later chunk and the cursor stays.
            if (step > 0) {
                const auto next =
                    std::find_if(positions.begin() + at, positions.end(),
                                 [&](const CursorPosition& p) { return p.row != position.row; });
                if (next != positions.end())
                    at = next - positions.begin();
            } else if (chunkStart < at) {
                // In the same example, up from index 2 leads first to index 0, the start of its
                // own chunk.
                at = chunkStart;
            } else if (chunkStart > 0) {
                // Up from index 3, already a chunk's start, lands on index 2, the end of the chunk
                // before, and the loop walks back to index 0.
                at = chunkStart - 1;
                while (at > 0 && positions[at - 1].row == positions[chunkStart - 1].row)
                    --at;
            }
        }
        // A move without Shift ends the range being extended; the lines already chosen stay
        // chosen.
        m_selectionAnchor = -1;
        moveCursorTo(positions[at]);
        scrollCursorIntoView();
        return;
    }
    if (key == Qt::Key_Space && modifiers == Qt::NoModifier && currentPosition().row >= 0) {
        toggleSelectionOfCurrentLine();
        return;
    }
    if (key == Qt::Key_Escape && modifiers == Qt::NoModifier) {
        // Escape is used up only when it clears a choice; otherwise it travels on, so that a
        // surrounding window can still act on it.
        const CursorPosition position = currentPosition();
        if (position.row >= 0 &&
            !m_diffItemController->items()[position.row]->selectedLineIndexes().isEmpty()) {
            m_selectionAnchor = -1;
            setLineSelectionOfChunk(m_diffItemController->items()[position.row]->diffChunkIndex(), {});
            return;
        }
    }
    // The rows are of very different heights: pages and ends scroll, the cursor stays.
    const QHash<int, QAbstractSlider::SliderAction> scrolls = {
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
        {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
        {Qt::Key_End, QAbstractSlider::SliderToMaximum}};
    if (scrolls.contains(key) && modifiers == Qt::NoModifier) {
        verticalScrollBar()->triggerAction(scrolls.value(key));
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void VLDiffItemTableView::focusInEvent(QFocusEvent* event)
{
    // The item view's own focus handling makes row 0 current and scrolls to it; the cursor is
    // the keyboard's place here. A click (on a chunk's button) gives the table the focus too: it
    // places no cursor, or the press scrolled the first chunk in and the button away from the pointer.
    QAbstractScrollArea::focusInEvent(event);
    // An earlier cursor is kept, so coming back to the table resumes at the same line.
    if (currentPosition().row < 0 && event->reason() != Qt::MouseFocusReason) {
        const QList<CursorPosition> positions = cursorPositions();
        if (!positions.isEmpty()) {
            moveCursorTo(positions.first());
            scrollCursorIntoView();
        }
    }
    updateCursorView();
}

// Tries to build each command for the whole chunk, with no lines chosen, and offers those that
// succeed. The header's buttons thus follow the same rules as the commands themselves.
QList<VLDiffChunkCommandKind> VLDiffItemTableView::offeredCommandKinds(qsizetype chunkIndex) const
{
    QList<VLDiffChunkCommandKind> offered;
    const std::optional<ZODivDiff>& diff = m_diffItemController->diff();
    for (const VLDiffChunkCommandKind kind :
         {VLDiffChunkCommandKind::Discard, VLDiffChunkCommandKind::Stage, VLDiffChunkCommandKind::Unstage})
        if (diff &&
            VLDiffChunkCommand::commandWithKind(kind, m_diffItemController->diffMode(), *diff, chunkIndex, {},
                                                m_diffItemController->ignoresWhitespaceChanges()))
            offered.append(kind);
    return offered;
}

// Searches the items, since a chunk's index and its row differ; -1 if the chunk is not there.
int VLDiffItemTableView::rowOfChunkHeaderAtIndex(qsizetype chunkIndex) const
{
    const auto& items = m_diffItemController->items();
    for (int row = 0; row < int(items.size()); ++row) {
        if (items[row]->isChunkHeaderType() && items[row]->diffChunkIndex() == chunkIndex)
            return row;
    }
    return -1;
}

// Row heights depend on the viewport's width, so they are computed again for the new one.
void VLDiffItemTableView::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    updateRowHeights();
}

// For a wholly new list: the table is rebuilt and starts at the top. The cursor is restored last
// because it needs the new rows.
void VLDiffItemTableView::diffItemControllerDidReloadItems(VLDiffItemController*)
{
    reloadTable();
    scrollToTop();
    restoreCursor();
    if (m_delegate)
        m_delegate->diffItemTableViewDidUpdateItems(this);
}

// Records what is in sight while rows and items still agree; after the first deletion it could no
// longer be found out. Painting stays off until diffItemControllerDidChangeItems turns it on, so
// the steps between are not seen.
void VLDiffItemTableView::diffItemControllerWillChangeItems(VLDiffItemController*)
{
    m_isCursorInSight = isCursorInSight();
    m_rowsInSight = rowsInSight();
    m_scrollValueBeforeChange = verticalScrollBar()->value();
    setUpdatesEnabled(false);
}

void VLDiffItemTableView::diffItemControllerDidDeleteItemsAtIndexes(VLDiffItemController*,
                                                                    const QList<qsizetype>& indexes)
{
    // The single error row matches no item; the did-change callback rebuilds all rows instead.
    if (m_showsError)
        return;
    // Goes from the last index to the first, so a removal does not shift those still to come. For
    // 2 and 3 in forward order, removing 2 would turn the old row 4 into row 3 and remove that.
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        removeRow(int(*it));
}

void VLDiffItemTableView::diffItemControllerDidInsertItemsAtIndexes(VLDiffItemController*,
                                                                    const QList<qsizetype>& indexes)
{
    if (m_showsError)
        return;
    // Goes forwards, as each index is a place in the finished list: the rows before it must be
    // there already. The cell and height are read from the item at the same index.
    for (const qsizetype index : indexes) {
        insertRow(int(index));
        makeCellForRow(int(index));
        updateHeightOfRow(int(index));
    }
}

// Closes the sequence the will-change callback opened.
void VLDiffItemTableView::diffItemControllerDidChangeItems(VLDiffItemController*)
{
    // The error row stood for every row; the rows come back whole.
    if (m_showsError)
        reloadTable();
    // A chunk kept from the diff before may take other commands in this one: the deletion of a file
    // that became a link takes no discard, that of a file deleted does.
    const auto& items = m_diffItemController->items();
    for (int row = 0; row < rowCount() && row < int(items.size()); ++row)
        if (auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(cellWidget(row, 0))) {
            header->setOfferedCommandKinds(offeredCommandKinds(items[row]->diffChunkIndex()));
            header->reloadView();
        }
    // Done while painting is still off, so the table is first drawn with its scrolling already
    // corrected.
    keepRowsInSightWhereTheyWere();
    setUpdatesEnabled(true);
    restoreCursor();
    if (m_delegate)
        m_delegate->diffItemTableViewDidUpdateItems(this);
}

// Notes each visible item with its top edge in the viewport, from the upper edge down. The
// pointers are weak, since some of these items may be deleted by the coming change.
QList<std::pair<std::weak_ptr<VLDiffItem>, int>> VLDiffItemTableView::rowsInSight() const
{
    QList<std::pair<std::weak_ptr<VLDiffItem>, int>> rows;
    // At the very top nothing is noted. The saved scroll value 0 is then restored, and chunks
    // inserted at the start are seen at once.
    if (m_showsError || verticalScrollBar()->value() == 0)
        return rows;
    const auto& items = m_diffItemController->items();
    for (int row = 0; row < rowCount() && row < int(items.size()); ++row) {
        const int top = rowViewportPosition(row);
        if (top >= viewport()->height())
            break;
        // A row that begins above the viewport counts if its end is inside: top -120 with height
        // 200 ends at 80.
        if (top + rowHeight(row) > 0)
            rows.append({items[row], top});
    }
    return rows;
}

// The lines being read stay where they were when chunks above them change or go: rows removed and
// inserted one by one shrank the table on the way and left it scrolled to its top.
void VLDiffItemTableView::keepRowsInSightWhereTheyWere()
{
    // Taken out of the member, so a later change does not find the old rows.
    const auto rows = std::exchange(m_rowsInSight, {});
    const auto& items = m_diffItemController->items();
    // The scroll range follows the new rows' heights only at the next layout.
    updateGeometries();
    QScrollBar* bar = verticalScrollBar();
    for (const auto& [item, top] : rows) {
        const auto found = std::find(items.begin(), items.end(), item.lock());
        // An item that was deleted is skipped, and the next one that was visible serves as the
        // reference.
        if (found == items.end() || found - items.begin() >= rowCount())
            continue;
        // Scrolls by the distance the row has moved. If it was at 40 with the bar at 1000 and
        // chunks of 300 above it went, it is now at -260; the bar goes to 1000 - 260 - 40 = 700
        // and the row is at 40 again.
        bar->setValue(bar->value() + rowViewportPosition(int(found - items.begin())) - top);
        return;
    }
    // None of the visible rows survived, so the old scroll value is the best hint left; the bar
    // limits it to its new range.
    bar->setValue(m_scrollValueBeforeChange);
}

void VLDiffItemTableView::diffItemControllerDidFailReloading(VLDiffItemController*, const ErrorPtr& error)
{
    showError(error);
    if (m_delegate)
        m_delegate->diffItemTableViewDidUpdateItems(this);
}

// Takes over a choice made with the pointer. The cell already shows it, so only the two items, the
// header and the cursor follow.
void VLDiffItemTableView::diffChunkContentCellViewDidChangeLineSelection(VLDiffChunkContentCellView* cell,
                                                                         const QSet<qsizetype>& selection)
{
    // Starts at 1, because the header of a content row is the row before it.
    for (int row = 1; row < rowCount(); ++row) {
        if (cellWidget(row, 0) != cell)
            continue;
        const auto& items = m_diffItemController->items();
        if (row < items.size()) {
            items[row]->setSelectedLineIndexes(selection);
            items[row - 1]->setSelectedLineIndexes(selection);
        }
        if (auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(cellWidget(row - 1, 0))) {
            header->setUsesSingleLineSelectionMode(!selection.isEmpty());
            header->reloadView();
        }
        // The keyboard goes on from the line the pointer chose: the chunk commands and Shift+arrows
        // act where the user just chose, not on the chunk the cursor was left in.
        const CursorPosition chosen{row, cell->chunkView()->lineNumbersView()->lastChosenLineIndex()};
        // The last chosen line may be no place for the cursor; then the cursor stays where it was.
        if (cursorPositions().contains(chosen)) {
            m_selectionAnchor = -1;
            moveCursorTo(chosen);
        }
        return;
    }
}

// Builds all rows anew from the current items and ends the error state, which would otherwise make
// updateRowHeights treat row 0 as the error.
void VLDiffItemTableView::reloadTable()
{
    m_showsError = false;
    clearContents();
    setRowCount(int(m_diffItemController->items().size()));
    for (int row = 0; row < rowCount(); ++row)
        makeCellForRow(row);
    updateRowHeights();
}

// Replaces all rows by a single one. While m_showsError is set, rows and items do not correspond,
// so the cursor, the commands and the partial updates stand back until reloadTable clears it.
void VLDiffItemTableView::showError(const ErrorPtr& error)
{
    m_showsError = true;
    clearContents();
    setRowCount(1);
    auto* cell = new VLDiffEmptyCellView;
    cell->setError(error);
    setCellWidget(0, 0, cell);
    setRowHeight(0, cell->heightAtWidth(viewport()->width()));
}

// Creates the widget for an item's type; the table takes ownership of it through setCellWidget. An
// item without the diff or chunk its type needs gets no cell, and the row is left empty.
void VLDiffItemTableView::makeCellForRow(int row)
{
    const std::shared_ptr<VLDiffItem>& item = m_diffItemController->items()[row];
    const ZODivDiffChunk* chunk = item->diffChunk();
    switch (item->type()) {
    case VLDiffItemType::DiffHeader:
        if (item->diff()) {
            auto* cell = new VLDiffHeaderCellView;
            cell->setDiff(*item->diff());
            // The header can ask for a large diff to be shown after all; this changes the setting
            // and loads the diff again.
            cell->setShowDiffHandler([this] {
                m_diffItemController->setShowsLargeDiffs(true);
                m_diffItemController->reload();
            });
            setCellWidget(row, 0, cell);
        }
        break;
    case VLDiffItemType::ChunkHeader:
        if (chunk) {
            auto* cell = new VLDiffChunkHeaderCellView;
            cell->setDiffChunk(*chunk);
            cell->setDiffMode(qint64(m_diffItemController->diffMode()));
            // The selection lives in the items, so a rebuilt header returns to its line mode when
            // lines are still chosen.
            cell->setUsesSingleLineSelectionMode(!item->selectedLineIndexes().isEmpty());
            cell->setEditable(m_editable);
            cell->setOfferedCommandKinds(offeredCommandKinds(item->diffChunkIndex()));
            cell->reloadView();
            // The item, not the row: rows move as chunks above come and go.
            const std::weak_ptr<VLDiffItem> weakItem = item;
            auto perform = [this, weakItem](VLDiffChunkCommandKind kind) {
                if (const auto item = weakItem.lock())
                    performChunkCommand(kind, item->diffChunkIndex());
            };
            connect(cell, &VLDiffChunkHeaderCellView::discardChunk, this,
                    [perform] { perform(VLDiffChunkCommandKind::Discard); });
            connect(cell, &VLDiffChunkHeaderCellView::stageChunk, this,
                    [perform] { perform(VLDiffChunkCommandKind::Stage); });
            connect(cell, &VLDiffChunkHeaderCellView::unstageChunk, this,
                    [perform] { perform(VLDiffChunkCommandKind::Unstage); });
            setCellWidget(row, 0, cell);
        }
        break;
    case VLDiffItemType::ChunkContent:
        if (chunk) {
            auto* cell = new VLDiffChunkContentCellView;
            cell->setDiffChunk(*chunk);
            cell->setDelegate(this);
            cell->setEditable(m_editable);
            QSet<qsizetype> selection = item->selectedLineIndexes();
            // A stored choice may not fit the chunk any more. It is then cleared in the content
            // and header items together, so that a command cannot use lines the cell does not show
            // as chosen.
            if (!cell->canApplyLineSelection(selection)) {
                selection.clear();
                item->setSelectedLineIndexes({});
                if (row > 0)
                    m_diffItemController->items()[row - 1]->setSelectedLineIndexes({});
            }
            cell->setLineSelection(selection);
            cell->reloadView();
            setCellWidget(row, 0, cell);
        }
        break;
    case VLDiffItemType::EmptyDiff: {
        auto* cell = new VLDiffEmptyCellView;
        cell->setIgnoresWhitespaceChanges(m_diffItemController->ignoresWhitespaceChanges());
        setCellWidget(row, 0, cell);
        break;
    }
    default:
        break;
    }
}

// Computes the height from the item, not from the cell, so it does not depend on a cell having
// been laid out. A type or item with nothing to show keeps 0 before the final conversion.
void VLDiffItemTableView::updateHeightOfRow(int row)
{
    const auto& items = m_diffItemController->items();
    if (row >= items.size())
        return;
    const VLDiffItem& item = *items[row];
    const qreal width = viewport()->width();
    qreal height = 0;
    if (item.isDiffHeaderType() && item.diff())
        height = VLDiffHeaderCellView::sizeWithDiff(*item.diff(), width).height();
    else if (item.isChunkHeaderType())
        height = VLDiffChunkHeaderCellView::height;
    else if (item.isChunkContentType() && item.diffChunk())
        height = m_rowHeightCache.rowHeightForDiffChunk(*item.diffChunk(), width);
    else if (item.isEmptyDiffType())
        height = VLDiffEmptyCellView::height;
    setRowHeight(row, VLDiffChunkContentCellView::rowHeightInTable(height, *this));
}

void VLDiffItemTableView::updateRowHeights()
{
    // The error row has no item to measure, so its cell is asked for the height at the current
    // width.
    if (m_showsError) {
        if (const auto* cell = qobject_cast<const VLDiffEmptyCellView*>(cellWidget(0, 0)))
            setRowHeight(0, cell->heightAtWidth(viewport()->width()));
        return;
    }
    for (int row = 0; row < rowCount(); ++row)
        updateHeightOfRow(row);
}

// The way the keyboard changes a choice: it writes both items and both cells of the chunk, the
// counterpart of the callback that follows the pointer. An empty set clears the choice. Cursor and
// anchor are not touched.
void VLDiffItemTableView::setLineSelectionOfChunk(qsizetype chunkIndex, const QSet<qsizetype>& selection)
{
    const int row = rowOfChunkHeaderAtIndex(chunkIndex);
    const auto& items = m_diffItemController->items();
    // The content row is taken to be right after the header, so a header at the very end of the
    // items has none to write to.
    if (row < 0 || row + 1 >= items.size())
        return;
    items[row]->setSelectedLineIndexes(selection);
    items[row + 1]->setSelectedLineIndexes(selection);
    if (auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(cellWidget(row, 0))) {
        header->setUsesSingleLineSelectionMode(!selection.isEmpty());
        header->reloadView();
    }
    if (auto* content = qobject_cast<VLDiffChunkContentCellView*>(cellWidget(row + 1, 0)))
        content->setLineSelection(selection);
}
