/*
 * Shows a merge conflict as widgets and keeps them in step with one selection. rebuild creates the
 * children under a single content widget; setSourceItems calls it when the number of sources
 * changes and otherwise updates the boxes in place. Clicks on boxes and arrows change m_selection,
 * and refreshSelection then carries the choice to arrows, boxes, result and action bar. Two flags
 * hold the phase: pressing a button emits a request and leaves them alone, so the owner moves the
 * view on with waitForResolving, askToConfirm or askToResolve.
 */
#include "VLMergeView.h"

#include "VLMergeViewActionBar.h"
#include "VLMergeViewBasicItemView.h"
#include "VLMergeViewEmptyItemView.h"
#include "VLMergeViewMergeProcessView.h"
#include "VLMergeViewSourceItemView.h"
#include "VLMergeViewTargetItemBuilder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

VLMergeView::VLMergeView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mergeView"));
    new QVBoxLayout(this);
    layout()->setContentsMargins(20, 20, 20, 20);
    // The Alt key re-titles the resolve button wherever the focus is.
    qApp->installEventFilter(this);
    // Runs with no sources yet, so that the arrows, the result and the action bar exist before the
    // first setSourceItems.
    rebuild();
}

VLMergeView::~VLMergeView()
{
    qApp->removeEventFilter(this);
}

void VLMergeView::setSourceItems(const QList<VLMergeViewSourceItem>& sources,
                                 const VLMergeViewIndexSet& selected, const VLMergeViewIndexSet& hinted)
{
    // A reload keeps the boxes: those of the same versions with their scroll and selected text,
    // those of versions it retitled (their branch now known or renamed) with the keyboard in them.
    const bool keepsBoxes = m_content && sources.size() == m_sources.size();
    const QList<VLMergeViewSourceItem> previous = std::exchange(m_sources, sources);
    m_selection.setSelectedIndexes(selected);
    m_selection.setHintedIndexes(hinted);
    // Cleared before refreshSelection emits selectionChanged, so a listener already finds the view
    // asking again.
    m_isResolved = false;
    m_isResolving = false;
    if (keepsBoxes) {
        // m_sourceViews runs parallel to m_sources, so one index serves both lists.
        for (int index = 0; index < int(m_sources.size()); ++index)
            if (!(m_sources.at(index) == previous.at(index)))
                m_sourceViews.at(index)->setSourceModel(m_sources.at(index));
        // A kept bar may still show the buttons of an earlier resolution; a rebuilt one starts in
        // this state by itself.
        m_actionBar->displayBeforeResolveState();
    } else {
        rebuild();
    }
    refreshSelection();
}

void VLMergeView::setSourceMenus(const QList<QMenu*>& menus)
{
    // Kept for the next rebuild as guarded pointers: a menu its owner has destroyed reads as null.
    // With two menus and three boxes the third box gets null, which hides its settings button.
    m_menus.clear();
    for (QMenu* menu : menus)
        m_menus.append(menu);
    for (int index = 0; index < int(m_sourceViews.size()); ++index)
        m_sourceViews.at(index)->setMenu(index < m_menus.size() ? m_menus.at(index).data() : nullptr);
}

void VLMergeView::rebuild()
{
    // Takes the boxes, arrows, result and bar with it, and the guarded pointers to them turn null.
    // m_sourceViews holds plain pointers, so it has to be emptied at once.
    delete m_content;
    m_sourceViews.clear();
    m_content = new QWidget(this);
    layout()->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(20);
    // Fractions of the width: two sources give 0.25 and 0.75.
    QList<double> starts;
    for (int index = 0; index < int(m_sources.size()); ++index) {
        auto* view = new VLMergeViewSourceItemView(m_content);
        view->setObjectName(QStringLiteral("mergeSource%1").arg(index));
        view->setSourceModel(m_sources.at(index));
        view->setMenu(index < m_menus.size() ? m_menus.at(index).data() : nullptr);
        // The captured index stays right because the boxes keep their places until the next
        // rebuild replaces them.
        connect(view, &VLMergeViewBasicItemView::clicked, this, [this, index] { sourceClicked(index); });
        boxes->addWidget(view, 1);
        m_sourceViews.append(view);
        // The arrows start under the middles of the boxes.
        starts.append((index + 0.5) / double(m_sources.size()));
    }
    // Spare height is shared 3:1:2 between boxes, arrows and result; the action bar has stretch 0
    // and keeps to its own height.
    column->addLayout(boxes, 3);
    m_processView = new VLMergeViewMergeProcessView(m_content);
    m_processView->setItems(starts);
    m_processView->setAllowMultiSelection(m_selection.allowMultiSelection());
    // The arrows hand over a complete new choice that replaces the old one, whereas a click on a
    // box goes through addToSelection.
    connect(m_processView, &VLMergeViewMergeProcessView::choiceRequested, this,
            [this](const VLMergeViewIndexSet& indices) {
                if (m_isResolving || m_isResolved)
                    return;
                m_selection.setSelectedIndexes(indices);
                refreshSelection();
            });
    column->addWidget(m_processView, 1);
    auto* resultRow = new QHBoxLayout;
    auto* resultHolder = new QWidget(m_content);
    m_resultStack = new QStackedLayout(resultHolder);
    m_emptyResultView = new VLMergeViewEmptyItemView(resultHolder);
    m_resultView = new VLMergeViewBasicItemView(resultHolder);
    m_resultView->setObjectName(QStringLiteral("mergeResult"));
    m_resultView->setModel(m_result);
    m_resultStack->addWidget(m_emptyResultView);
    m_resultStack->addWidget(m_resultView);
    // As wide as one source box, centred.
    resultRow->addStretch(1);
    resultRow->addWidget(resultHolder, 2);
    resultRow->addStretch(1);
    column->addLayout(resultRow, 2);
    m_actionBar = new VLMergeViewActionBar(m_content);
    // A new bar knows no tool title, so the one stored here is given to it again.
    m_actionBar->setMergeToolTitle(m_mergeToolTitle);
    // The four handlers read the selection when the button is pressed, not when they are
    // connected, so the request carries the current choice.
    connect(m_actionBar, &VLMergeViewActionBar::startResolving, this,
            [this] { Q_EMIT startResolvingRequested(selectedSourceItemIndices()); });
    connect(m_actionBar, &VLMergeViewActionBar::cancelResolving, this,
            [this] { Q_EMIT cancelResolvingRequested(selectedSourceItemIndices()); });
    connect(m_actionBar, &VLMergeViewActionBar::startOver, this,
            [this] { Q_EMIT startOverRequested(selectedSourceItemIndices()); });
    connect(m_actionBar, &VLMergeViewActionBar::confirm, this,
            [this] { Q_EMIT confirmRequested(selectedSourceItemIndices()); });
    column->addWidget(m_actionBar, 0, Qt::AlignHCenter);
}

void VLMergeView::setCurrentPreview(const QString& preview, bool isMessage)
{
    // Stored without a redraw: the result takes it up at the next refreshSelection, so set it
    // before calling setSourceItems or askToResolve.
    m_currentPreview = preview;
    m_currentPreviewIsMessage = isMessage;
}

void VLMergeView::refreshSelection()
{
    const VLMergeViewIndexSet& selected = m_selection.selectedIndexes();
    const VLMergeViewIndexSet& hinted = m_selection.hintedIndexes();
    m_processView->setSelectedIndices(selected);
    for (int index = 0; index < int(m_sourceViews.size()); ++index)
        m_sourceViews.at(index)->setSelected(m_selection.isSelected(index));
    // Built afresh each time, so a change made directly to m_result, as in askToConfirm, lasts
    // until the next refresh.
    m_result = VLMergeViewTargetItemBuilder::targetItem(m_sources, selected, hinted, m_currentPreview,
                                                        m_currentPreviewIsMessage);
    m_resultView->setModel(m_result);
    m_resultStack->setCurrentWidget(showsResultPlaceholder() ? static_cast<QWidget*>(m_emptyResultView)
                                                             : static_cast<QWidget*>(m_resultView));
    m_actionBar->updateBar(selected, hinted, m_isHoldingAltKey, m_selection.allowMultiSelection());
    // Comes last, so that a listener reading result() or the child views finds them already
    // updated.
    Q_EMIT selectionChanged();
}

bool VLMergeView::showsResultPlaceholder() const
{
    return VLMergeViewTargetItemBuilder::showsPlaceholder(m_selection.selectedIndexes(),
                                                          m_selection.hintedIndexes());
}

void VLMergeView::sourceClicked(int index)
{
    // The choice is fixed from the start of a resolution until askToResolve or setSourceItems
    // clears the flags.
    if (m_isResolving || m_isResolved)
        return;
    m_selection.addToSelection(index);
    refreshSelection();
}

void VLMergeView::setMergeToolTitle(const QString& title)
{
    m_mergeToolTitle = title;
    if (m_actionBar)
        m_actionBar->setMergeToolTitle(title);
}

void VLMergeView::setAllowMultiSelection(bool allow)
{
    m_selection.setAllowMultiSelection(allow);
    if (m_processView)
        m_processView->setAllowMultiSelection(allow);
}

void VLMergeView::askToResolve()
{
    // Also undoes the active look that askToConfirm gave the result.
    refreshSelection();
    m_actionBar->displayBeforeResolveState();
    m_isResolved = false;
    m_isResolving = false;
}

void VLMergeView::waitForResolving()
{
    if (m_selection.selectedIndexes().empty()) {
        // Goes to the selection directly, so one refresh after the loop emits selectionChanged
        // once instead of once per source.
        for (int index = 0; index < int(m_sources.size()); ++index)
            m_selection.addToSelection(index);
        refreshSelection();
    }
    m_actionBar->displayDuringResolveState();
    m_isResolved = false;
    m_isResolving = true;
}

void VLMergeView::askToConfirm()
{
    m_actionBar->displayAfterResolveState();
    // The file now holds a real result, so its icon is drawn normally instead of greyed.
    m_result.inactive = false;
    m_resultView->setModel(m_result);
    m_isResolving = false;
    m_isResolved = true;
}

void VLMergeView::setHoldingAltKey(bool holding)
{
    // The filter on the application sees a key press again for each widget it is passed up to, and
    // again on auto-repeat; the repeats end here.
    if (holding == m_isHoldingAltKey)
        return;
    m_isHoldingAltKey = holding;
    // Alt changes titles, not the choice, so the bar is updated alone and selectionChanged stays
    // silent.
    m_actionBar->updateBar(m_selection.selectedIndexes(), m_selection.hintedIndexes(), holding,
                           m_selection.allowMultiSelection());
}

bool VLMergeView::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt)
            setHoldingAltKey(event->type() == QEvent::KeyPress);
    }
    // Alt is watched, not consumed: the event still reaches the widget it was meant for.
    return QWidget::eventFilter(watched, event);
}

void VLMergeView::keyPressEvent(QKeyEvent* event)
{
    // The resolve button is drawn as the default button; outside a dialogue Qt gives it no Return.
    QPushButton* resolveButton = m_actionBar ? m_actionBar->resolveButton() : nullptr;
    // Key_Enter is the keypad's key and arrives with KeypadModifier, which is masked out below so
    // that both keys count as plain. Ctrl+Return keeps its modifier and goes to the base class.
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && resolveButton &&
        resolveButton->isVisible() && resolveButton->isEnabled()) {
        // The visibility test above keeps Return from starting a second resolution, as the bar
        // hides this button while one runs or waits for confirmation.
        resolveButton->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
