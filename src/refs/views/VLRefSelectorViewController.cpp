/*
 * Fills a one-column table with the refs its item controller loads and reports the picked row to
 * one of two handlers. Settings and the search text reach the item controller in reloadItems();
 * when its load finishes, it calls itemsDidChange(), which rebuilds the model. Each item becomes
 * exactly one model row, separators included, so a table row number is also an index into items().
 * The full name of the last selected ref outlives the rebuild and is used to select its row again.
 */
#include "VLRefSelectorViewController.h"

#include "KDTableView.h"
#include "VLGitBranch.h"
#include "VLGitRef.h"
#include "VLRefSelectorItemController.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyle>

namespace {

constexpr int RefRowHeight = 26;
constexpr int SeparatorRowHeight = 1;

} // namespace

VLRefSelectorViewController::VLRefSelectorViewController(QObject* parent)
    : VLAbstractRepositorySelectorViewController(parent)
    , m_itemController(std::make_unique<VLRefSelectorItemController>())
    , m_model(new QStandardItemModel(this))
{
    m_itemController->setDidFinishLoadingHandler([this] { itemsDidChange(); });
}

VLRefSelectorViewController::~VLRefSelectorViewController()
{
    // The handler captures this, so it is dropped before the members it uses are destroyed.
    m_itemController->setDidFinishLoadingHandler({});
}

void VLRefSelectorViewController::setLoadsTags(bool loads)
{
    // Handed straight on and not kept in the view state, so it is not among the keys that make
    // updateViewComponents() reload.
    m_itemController->setLoadsTags(loads);
}

void VLRefSelectorViewController::viewDidLoad()
{
    VLAbstractRepositorySelectorViewController::viewDidLoad();
    KDTableView* table = tableView();
    table->setObjectName(QStringLiteral("refSelectorList"));
    table->setModel(m_model);
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->hide();
    // The header's minimum, a text line's height, would hold the separator's one-pixel row open.
    table->verticalHeader()->setMinimumSectionSize(SeparatorRowHeight);
    // Connected after setModel(), because setting a model gives the view a new selection model.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = tableView()->selectedRow();
        // Without a selectable row the remembered name stays as it was, ready for the next
        // rebuild.
        if (!shouldSelectRow(row))
            return;
        const auto& item = m_itemController->items().at(row);
        m_selectedFullRefName = item.ref ? item.ref->fullRefName() : QString();
        tableView()->scrollRowToVisible(row);
    });
    searchField()->setPlaceholderText(tr("Filter Refs"));
    view()->resize(300, 360);
}

void VLRefSelectorViewController::viewDidAppear()
{
    VLAbstractRepositorySelectorViewController::viewDidAppear();
    // Each showing offers the refs as they are now.
    m_itemController->invalidateRefs();
    update();
    // updateViewComponents() reloads only when a watched value changed; this call reloads on every
    // showing.
    reloadItems();
}

// The setters for these two values only store them. Recording them here is what lets
// updateViewComponents() notice a change.
void VLRefSelectorViewController::updateViewState()
{
    VLAbstractRepositorySelectorViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLRefSelectorViewControllerShowsHEADKey), m_showsHEADRevision);
    viewState().setObject(QString::fromLatin1(VLRefSelectorViewControllerDisallowedRefNames), m_disallowedRefNames);
}

void VLRefSelectorViewController::updateViewComponents()
{
    VLAbstractRepositorySelectorViewController::updateViewComponents();
    const VLStateManager& state = viewState();
    if (state.hasChangedValuesForKeys({QString::fromLatin1(VLViewStateRepositoryKey),
                                       QString::fromLatin1(VLAbstractSelectorViewControllerSearchStringKey),
                                       QString::fromLatin1(VLRefSelectorViewControllerShowsHEADKey),
                                       QString::fromLatin1(VLRefSelectorViewControllerDisallowedRefNames)}))
        reloadItems();
}

void VLRefSelectorViewController::reloadItems()
{
    m_itemController->setRepository(repository());
    m_itemController->setDisallowedRefNames(m_disallowedRefNames);
    m_itemController->setLoadsHEADRevision(m_showsHEADRevision);
    m_itemController->setSearchPattern(searchString().trimmed());
    // Comes last so that the load sees the settings above; the rows are rebuilt from the finish
    // handler, not here.
    m_itemController->reload();
}

void VLRefSelectorViewController::itemsDidChange()
{
    // A copy, because selection changes write to the field while this method works.
    const QString selected = m_selectedFullRefName;
    m_model->clear();
    const QIcon branchIcon = QApplication::style()->standardIcon(QStyle::SP_ArrowRight);
    const QIcon tagIcon = QApplication::style()->standardIcon(QStyle::SP_FileDialogInfoView);
    const QIcon headIcon = QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton);
    int selectedRow = -1;
    for (const auto& item : m_itemController->items()) {
        auto* row = new QStandardItem;
        row->setEditable(false);
        if (item.kind == VLRefSelectorItemController::Item::Kind::Separator) {
            // With no flags the row is neither enabled nor selectable, matching what
            // shouldSelectRow() answers for it.
            row->setFlags(Qt::NoItemFlags);
            row->setSizeHint(QSize(0, SeparatorRowHeight));
            row->setBackground(QApplication::palette().mid());
        } else {
            row->setText(item.refName);
            row->setIcon(item.isHEAD() ? headIcon : std::dynamic_pointer_cast<VLGitBranch>(item.ref) ? branchIcon
                                                                                                      : tagIcon);
            row->setSizeHint(QSize(0, RefRowHeight));
            // The row is not appended yet, so rowCount() is its future index: with three rows in
            // the model it becomes row 3. The test for a negative selectedRow keeps the first
            // match.
            if (item.ref && !selected.isEmpty() && item.ref->fullRefName() == selected && selectedRow < 0)
                selectedRow = m_model->rowCount();
        }
        m_model->appendRow(row);
    }
    // A load may finish before the view exists; the model is then filled, but the table is left
    // alone.
    if (!isViewLoaded())
        return;
    // Each row as high as its size hint: sized to contents, the hidden header's row numbers made
    // the separator a blank row of a text line's height.
    for (int row = 0; row < m_model->rowCount(); ++row)
        tableView()->setRowHeight(row, m_model->item(row)->sizeHint().height());
    // HEAD has no full name to match, so after HEAD was chosen, or when the remembered ref is no
    // longer offered, the else branch picks the row.
    if (selectedRow >= 0)
        tableView()->selectRowIndexes({selectedRow});
    else
        selectNextSuggestion();
}

bool VLRefSelectorViewController::shouldSelectRow(int row) const
{
    // The range tests must come first, since at() requires a valid index.
    return row >= 0 && row < m_itemController->items().size() && m_itemController->items().at(row).isSelectable();
}

void VLRefSelectorViewController::notifyDelegateWithCurrentSelection()
{
    const int row = tableView()->selectedRow();
    if (!shouldSelectRow(row))
        return;
    const auto& item = m_itemController->items().at(row);
    if (item.ref) {
        // Nested rather than joined to the outer condition: otherwise, with no ref handler set,
        // picking a tag would fall through and report HEAD.
        if (m_didSelectRef)
            m_didSelectRef(item.ref);
    } else if (m_didSelectHEAD) {
        m_didSelectHEAD();
    }
}
