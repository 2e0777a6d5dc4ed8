#include "VLWorkingCopyOutlineView.h"

#include "VLColorAdditions.h"

#include <QLabel>

VLWorkingCopyOutlineView::VLWorkingCopyOutlineView(QWidget* parent)
    : KDItemViewActions<QTreeView>(parent)
    , m_emptyListLabel(new QLabel(viewport()))
{
    m_emptyListLabel->setObjectName(QStringLiteral("emptyListLabel"));
    m_emptyListLabel->setAlignment(Qt::AlignCenter);
    m_emptyListLabel->setForegroundRole(QPalette::PlaceholderText);
    // Clicks reach the outline, which has no row there to select.
    m_emptyListLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_emptyListLabel->hide();
}

void VLWorkingCopyOutlineView::disableIndentation()
{
    if (isIndentationDisabled())
        return;
    m_originalIndentationPerLevel = indentation();
    setIndentation(0);
    setRootIsDecorated(false);
}

void VLWorkingCopyOutlineView::enableIndentation()
{
    if (!isIndentationDisabled())
        return;
    setIndentation(m_originalIndentationPerLevel);
    setRootIsDecorated(true);
}

void VLWorkingCopyOutlineView::setModel(QAbstractItemModel* model)
{
    if (QAbstractItemModel* previous = this->model())
        disconnect(previous, nullptr, this, nullptr);
    KDItemViewActions<QTreeView>::setModel(model);
    if (model) {
        const auto update = [this] { updateEmptyListLabel(); };
        connect(model, &QAbstractItemModel::rowsInserted, this, update);
        connect(model, &QAbstractItemModel::rowsRemoved, this, update);
        connect(model, &QAbstractItemModel::modelReset, this, update);
        connect(model, &QAbstractItemModel::layoutChanged, this, update);
    }
    updateEmptyListLabel();
}

void VLWorkingCopyOutlineView::setEmptyListText(const QString& text)
{
    m_emptyListLabel->setText(text);
    updateEmptyListLabel();
}

QString VLWorkingCopyOutlineView::emptyListText() const
{
    return m_emptyListLabel->text();
}

bool VLWorkingCopyOutlineView::isShowingEmptyListText() const
{
    return !m_emptyListLabel->isHidden();
}

void VLWorkingCopyOutlineView::resizeEvent(QResizeEvent* event)
{
    KDItemViewActions<QTreeView>::resizeEvent(event);
    updateEmptyListLabel();
}

void VLWorkingCopyOutlineView::updateEmptyListLabel()
{
    const bool isEmpty = !model() || model()->rowCount() == 0;
    m_emptyListLabel->setVisible(isEmpty && !m_emptyListLabel->text().isEmpty());
    // Where the first row would stand, as tall as a row of text.
    const int rowHeight = fontMetrics().height() + 8;
    m_emptyListLabel->setGeometry(0, 0, viewport()->width(), rowHeight);
}

void VLWorkingCopyOutlineView::setNextKeyView(QWidget* view)
{
    m_nextKeyView = view;
}

bool VLWorkingCopyOutlineView::focusNextPrevChild(bool next)
{
    if (next && m_nextKeyView && m_nextKeyView->isVisible() && m_nextKeyView->isEnabled()) {
        m_nextKeyView->setFocus(Qt::TabFocusReason);
        return true;
    }
    return KDItemViewActions<QTreeView>::focusNextPrevChild(next);
}

void VLWorkingCopyOutlineView::initViewItemOption(QStyleOptionViewItem* option) const
{
    KDItemViewActions<QTreeView>::initViewItemOption(option);
    if (hasFocus())
        return;
    // The selection rests while the keyboard is elsewhere (in the file's diff, say): a muted row
    // with the text's own colour, so that the highlight shows where the keys go.
    QPalette& palette = option->palette;
    const QColor resting = VLAppearanceColor("dcdcdc", "464646");
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, resting);
        palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
    }
}

void VLWorkingCopyOutlineView::focusInEvent(QFocusEvent* event)
{
    KDItemViewActions<QTreeView>::focusInEvent(event);
    // Tab into a list with nothing chosen left the keyboard on a row that read as unchosen: Down
    // went past that file, and a lone file could not be chosen by keyboard at all.
    const bool byKeyboard =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (byKeyboard && model() && selectionModel() && !selectionModel()->hasSelection() &&
        !isShowingEmptyListText() && model()->rowCount() > 0) {
        const QModelIndex row = currentIndex().isValid() ? currentIndex() : model()->index(0, 0);
        selectionModel()->setCurrentIndex(row,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    viewport()->update();
}

void VLWorkingCopyOutlineView::focusOutEvent(QFocusEvent* event)
{
    KDItemViewActions<QTreeView>::focusOutEvent(event);
    viewport()->update();
}
