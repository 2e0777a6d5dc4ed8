/*
 * Lays a file's lines out as rows of equal height and leaves the drawing of the rows in sight to
 * the subclass's paintRows(). Text, runs or styles that change end in the same two steps: the
 * scroll ranges are worked out again, then the viewport is repainted. The scroll bar's value is in
 * pixels, so painting and hit testing both turn pixels into rows by dividing by lineHeight().
 * Lines are 0-based here, while the runs of a blame number them from 1.
 */
#include "VLBlobColumnView.h"

#include "VLBlameViewStyles.h"
#include "VLBlobTextViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "VLViewStylesObserver.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <algorithm>

namespace {
// Stands in for a missing text, so that m_text is never null and blobText() and rowCount() can
// dereference it unchecked.
const auto emptyText = std::make_shared<const VLBlobText>();
} // namespace

VLBlobColumnView::VLBlobColumnView(QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_viewStylesObserver(std::make_unique<VLViewStylesObserver>(static_cast<VLViewStylesObserving*>(this)))
    , m_text(emptyText)
{
    // Within this constructor a virtual call reaches this class's own styledFont(), and the blame
    // flag is still false. A subclass's font therefore takes effect only with a later
    // stylesDidChange().
    setFont(styledFont());
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setSingleStep(lineHeight());
    m_viewStylesObserver->startObserving();
}

VLBlobColumnView::~VLBlobColumnView() = default;

void VLBlobColumnView::setUsesBlameStyles(bool usesBlameStyles)
{
    m_usesBlameStyles = usesBlameStyles;
    stylesDidChange();
}

VLBlameViewStyles& VLBlobColumnView::blameStyles()
{
    return VLViewStyles::repository().blame();
}

VLBlobTextViewStyles& VLBlobColumnView::blobTextStyles()
{
    return VLViewStyles::repository().blobText();
}

QFont VLBlobColumnView::styledFont() const
{
    return m_usesBlameStyles ? blameStyles().blobTextFont : blobTextStyles().font;
}

QColor VLBlobColumnView::textColor() const
{
    return m_usesBlameStyles ? blameStyles().blobTextColor : blobTextStyles().textColor;
}

QColor VLBlobColumnView::ruleColor() const
{
    return blameStyles().borderColor;
}

// The font goes first: lineHeight() is measured from it, and the scroll ranges are counted in line
// heights.
void VLBlobColumnView::stylesDidChange()
{
    setFont(styledFont());
    updateScrollBars();
    viewport()->update();
}

void VLBlobColumnView::viewStylesDidChangeWithNotification(const Notification&)
{
    stylesDidChange();
}

void VLBlobColumnView::setBlobText(std::shared_ptr<const VLBlobText> text)
{
    m_text = text ? std::move(text) : emptyText;
    updateScrollBars();
    viewport()->update();
}

// The runs must be in ascending line order: rowCount() takes the last one as the end of the file,
// and groupIndexOfLine() searches them by halves.
void VLBlobColumnView::setGroups(QList<ZODivBlameGroup> groups)
{
    m_groups = std::move(groups);
    updateScrollBars();
    viewport()->update();
}

int VLBlobColumnView::lineHeight() const
{
    // Room above and below the glyphs, so that the rules between runs never touch the text.
    return fontMetrics().height() + 4;
}

qsizetype VLBlobColumnView::rowCount() const
{
    // A file cut to its first part shows those lines alone: the annotations of the rest would number
    // empty rows.
    if (m_text->isTruncated())
        return m_text->lineCount();
    const qsizetype covered = m_groups.isEmpty() ? 0 : qsizetype(m_groups.last().endingLine()) - 1;
    return std::max(m_text->lineCount(), covered);
}

qsizetype VLBlobColumnView::lineAtPoint(const QPoint& point) const
{
    const qsizetype line = (point.y() + verticalScrollBar()->value()) / lineHeight();
    return point.y() < 0 || line >= rowCount() ? -1 : line;
}

qsizetype VLBlobColumnView::groupIndexOfLine(qsizetype line) const
{
    const quint64 number = quint64(line) + 1;
    const auto after = std::upper_bound(
        m_groups.begin(), m_groups.end(), number,
        [](quint64 value, const ZODivBlameGroup& group) { return value < group.finalLineNumber; });
    if (after == m_groups.begin())
        return -1;
    const auto group = std::prev(after);
    return number < group->endingLine() ? qsizetype(group - m_groups.begin()) : -1;
}

// Connects each column to each other one, six connections for three columns. Calling it again for
// the same columns would add a second set.
void VLBlobColumnView::synchronizeScrolling(const QList<VLBlobColumnView*>& columns)
{
    for (VLBlobColumnView* column : columns) {
        for (VLBlobColumnView* other : columns) {
            if (other == column)
                continue;
            QScrollBar* from = column->verticalScrollBar();
            QPointer<QScrollBar> to = other->verticalScrollBar();
            // The comparison ends the echo: the column that follows reports its new value back,
            // finds it already set and stops there.
            connect(from, &QScrollBar::valueChanged, to, [to](int value) {
                if (to && to->value() != value)
                    to->setValue(value);
            });
        }
    }
}

QColor VLBlobColumnView::backgroundColor() const
{
    return m_usesBlameStyles ? blameStyles().blobBackgroundColor : blobTextStyles().backgroundColor;
}

void VLBlobColumnView::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), backgroundColor());
    const int height = lineHeight();
    const int offset = verticalScrollBar()->value();
    if (const qsizetype rows = rowCount(); rows > 0) {
        // Clamping keeps both ends on real rows even when the exposed area lies below the last
        // line. With rows of 20 pixels, an offset of 50 and an exposed top of 30, the first row is
        // 4 and starts at 4 * 20 - 50 = 30.
        const qsizetype first = std::clamp<qsizetype>((event->rect().top() + offset) / height, 0, rows - 1);
        const qsizetype last = std::clamp<qsizetype>((event->rect().bottom() + offset) / height, 0, rows - 1);
        painter.save();
        // Only the rows shift sideways. The painter is restored before the focus ring is drawn, so
        // the ring stays at the viewport's edges.
        painter.translate(-horizontalScrollBar()->value(), 0);
        paintRows(painter, first, last, int(first * height - offset));
        painter.restore();
    }
    if (showsKeyboardRing()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(viewport()->rect()).adjusted(1, 1, -1, -1));
    }
}

bool VLBlobColumnView::showsKeyboardRing() const
{
    // No caret shows where the keys go: the column is ringed as a list's row is, once the keyboard
    // moved the focus.
    return hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void VLBlobColumnView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void VLBlobColumnView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void VLBlobColumnView::scrollContentsBy(int dx, int dy)
{
    // Moved with the rows, the ring's edges would be left behind inside the column.
    if (showsKeyboardRing())
        return viewport()->update();
    QAbstractScrollArea::scrollContentsBy(dx, dy);
}

void VLBlobColumnView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void VLBlobColumnView::paintGroupRules(QPainter& painter, qsizetype firstLine, qsizetype lastLine, int top)
{
    if (m_groups.size() < 2)
        return;
    painter.setPen(ruleColor());
    const int height = lineHeight();
    // The painter is already shifted left by the horizontal scroll value, so that value is added
    // back for the rule to reach the right edge.
    const int right = std::max(viewport()->width(), contentWidth()) + horizontalScrollBar()->value();
    for (qsizetype line = std::max<qsizetype>(firstLine, 1); line <= lastLine; ++line) {
        const qsizetype group = groupIndexOfLine(line);
        if (group >= 0 && m_groups[group].finalLineNumber == quint64(line) + 1) {
            const int y = top + int(line - firstLine) * height;
            painter.drawLine(0, y, right, y);
        }
    }
}

void VLBlobColumnView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Home || event->key() == Qt::Key_End) {
        verticalScrollBar()->triggerAction(event->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                                        : QAbstractSlider::SliderToMaximum);
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Has to run after each change of font, size, text or runs. The vertical range leaves one spare
// row below the last line: 100 rows of 20 pixels in a viewport of 500 give 2000 - 500 + 20 = 1520.
// Content that fits gives a range of 0.
void VLBlobColumnView::updateScrollBars()
{
    const int height = lineHeight();
    verticalScrollBar()->setSingleStep(height);
    verticalScrollBar()->setPageStep(viewport()->height());
    // The range is the same in every column, so that a value scrolls each to the same line.
    verticalScrollBar()->setRange(0, std::max(0, int(rowCount() * height) - viewport()->height() + height));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth() - viewport()->width()));
}
