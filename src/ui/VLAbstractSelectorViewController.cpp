/*
 * Runs a search field and a list inside a popover that is made on demand and given up on closing.
 * Typed text goes into m_searchString and on to performSearch, and updateViewState copies the
 * string into the view state. Keys from both widgets arrive in eventFilter, which turns them into
 * accepting, cancelling or moving the selection. Accepting and disappearing both end in cancel, so
 * cancel has to bear being entered twice.
 */
#include "VLAbstractSelectorViewController.h"

#include "Assert.h"
#include "KDTableView.h"
#include "VLPopover.h"
#include "VLSelectorRowView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

VLAbstractSelectorViewController::VLAbstractSelectorViewController(QObject* parent)
    : VLViewController(parent)
{
}

VLAbstractSelectorViewController::~VLAbstractSelectorViewController() = default;

void VLAbstractSelectorViewController::setSearchString(const QString& searchString)
{
    m_searchString = searchString;
    // setText does not emit textEdited, so a string set from code starts no search by itself.
    // Skipping an equal text leaves the cursor where the user put it.
    if (m_searchField && m_searchField->text() != searchString)
        m_searchField->setText(searchString);
}

KDTableView* VLAbstractSelectorViewController::tableView()
{
    // m_tableView is null until loadView has made it.
    loadViewIfNeeded();
    return m_tableView;
}

QLineEdit* VLAbstractSelectorViewController::searchField()
{
    loadViewIfNeeded();
    return m_searchField;
}

VLPopover& VLAbstractSelectorViewController::popover()
{
    // cancel leaves m_popover null, so the next call after a close builds a new popover.
    if (!m_popover)
        m_popover = std::make_unique<VLPopover>(*this);
    return *m_popover;
}

void VLAbstractSelectorViewController::showSelectorForView(QWidget* view)
{
    VL_PARAMETER_ASSERT(view, "view");
    popover().showRelativeToRect(view->rect(), *view);
    searchField()->setFocus();
}

void VLAbstractSelectorViewController::performSearch()
{
    update();
}

void VLAbstractSelectorViewController::acceptSelection()
{
    const int row = tableView()->selectedRow();
    // Without a valid row nothing is reported and the popover stays open.
    if (row < 0 || row >= tableView()->numberOfRows())
        return;
    // The subclass is told first, while the search string is still in place; cancel empties it.
    notifyDelegateWithCurrentSelection();
    cancel();
}

void VLAbstractSelectorViewController::cancel()
{
    // This comes before the popover check, so the search is emptied even when there is no popover
    // to close.
    setSearchString(QString());
    if (!m_popover)
        return;
    // Closing may cancel again: the popover is taken first so that the second call finds none. The
    // popup may be handling the key that cancels, so it goes once that is done.
    auto popover = std::move(m_popover);
    popover->close();
    // Without release the unique_ptr would delete the popover on return; deleteLater leaves that
    // to the event loop.
    popover.release()->deleteLater();
}

void VLAbstractSelectorViewController::selectNextSuggestion()
{
    moveSelection(1);
}

void VLAbstractSelectorViewController::selectPreviousSuggestion()
{
    moveSelection(-1);
}

void VLAbstractSelectorViewController::moveSelection(int step)
{
    KDTableView* table = tableView();
    const int count = table->numberOfRows();
    // Walks past refused rows and does not wrap. With five rows, row 1 selected and row 2 refused,
    // a step of 1 tries 2 and selects 3. If no row is accepted before the end, the selection stays
    // as it was.
    for (int row = table->selectedRow() + step; row >= 0 && row < count; row += step) {
        if (shouldSelectRow(row)) {
            table->selectRowIndexes({row});
            table->scrollRowToVisible(row);
            return;
        }
    }
}

bool VLAbstractSelectorViewController::shouldSelectRow(int) const
{
    return true;
}

QWidget* VLAbstractSelectorViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    m_searchField = new QLineEdit(view);
    m_searchField->setClearButtonEnabled(true);
    m_searchField->installEventFilter(this);
    m_tableView = new KDTableView(view);
    // A Qt item view does not take ownership of its delegate, so the table is also made its parent
    // and deletes it.
    m_tableView->setItemDelegate(new VLSelectorRowView(m_tableView));
    m_tableView->setShowGrid(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->horizontalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->setDoubleAction([this](const QModelIndex&) { acceptSelection(); });
    m_tableView->installEventFilter(this);
    layout->addWidget(m_searchField);
    layout->addWidget(m_tableView, 1);
    connect(m_searchField, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_searchString = text;
        performSearch();
    });
    return view;
}

void VLAbstractSelectorViewController::viewWillDisappear()
{
    VLViewController::viewWillDisappear();
    // Empties the search and releases the popover however the view came to disappear. When
    // cancel's own close leads here, m_popover is already null and the call stops early.
    cancel();
}

void VLAbstractSelectorViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setObject(VLAbstractSelectorViewControllerSearchStringKey, m_searchString);
}

bool VLAbstractSelectorViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        // Returning true keeps the key from the field; other keys go on to it, so typing still
        // works.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            acceptSelection();
            return true;
        case Qt::Key_Escape:
            cancel();
            return true;
        case Qt::Key_Up:
            selectPreviousSuggestion();
            return true;
        case Qt::Key_Down:
            selectNextSuggestion();
            return true;
        default:
            break;
        }
    }
    // A click on a row takes the keyboard from the field; Return there chooses that row all the same.
    if (watched == m_tableView && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only Return and Enter are taken from the table; its arrow keys do not pass through
        // moveSelection.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            acceptSelection();
            return true;
        }
    }
    return VLViewController::eventFilter(watched, event);
}
