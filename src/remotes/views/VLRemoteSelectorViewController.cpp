/*
 * Fills a table with the remotes that an item controller finds for the repository and the search
 * text, and hands the picked one to a handler. Showing the view, a new repository or new text
 * leads to reloadItems(), which sets the inputs and starts the reload; when that finishes,
 * itemsDidChange() rebuilds the model and selects the earlier choice by name. Model rows and
 * controller items share their indexes, so both must be filled in the same order.
 */
#include "VLRemoteSelectorViewController.h"

#include "KDTableView.h"
#include "VLGitRemote.h"
#include "VLImages.h"
#include "VLRemoteSelectorItemController.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStandardItemModel>

namespace {

constexpr int RemoteRowHeight = 26;

} // namespace

VLRemoteSelectorViewController::VLRemoteSelectorViewController(QObject* parent)
    : VLAbstractRepositorySelectorViewController(parent)
    , m_itemController(std::make_unique<VLRemoteSelectorItemController>())
    , m_model(new QStandardItemModel(this))
{
    m_itemController->setDidFinishLoadingHandler([this] { itemsDidChange(); });
}

VLRemoteSelectorViewController::~VLRemoteSelectorViewController()
{
    // The handler captures this, so it is taken off before the members it uses are destroyed.
    m_itemController->setDidFinishLoadingHandler({});
}

void VLRemoteSelectorViewController::viewDidLoad()
{
    VLAbstractRepositorySelectorViewController::viewDidLoad();
    KDTableView* table = tableView();
    table->setObjectName(QStringLiteral("remoteSelectorList"));
    // The model goes in before the connection below, because setModel() gives the view a new
    // selection model.
    table->setModel(m_model);
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = tableView()->selectedRow();
        // A row outside the items gives an empty name, so losing the selection also forgets the
        // choice.
        m_selectedRemoteName = shouldSelectRow(row) ? m_itemController->items().at(row).remote->name() : QString();
        if (!m_selectedRemoteName.isEmpty())
            tableView()->scrollRowToVisible(row);
    });
    searchField()->setPlaceholderText(tr("Filter Remotes"));
    view()->resize(260, 280);
}

void VLRemoteSelectorViewController::viewDidAppear()
{
    VLAbstractRepositorySelectorViewController::viewDidAppear();
    // Each showing offers the remotes as they are now.
    update();
    reloadItems();
}

void VLRemoteSelectorViewController::updateViewComponents()
{
    VLAbstractRepositorySelectorViewController::updateViewComponents();
    if (viewState().hasChangedValuesForKeys({QString::fromLatin1(VLViewStateRepositoryKey),
                                             QString::fromLatin1(VLAbstractSelectorViewControllerSearchStringKey)}))
        reloadItems();
}

void VLRemoteSelectorViewController::reloadItems()
{
    m_itemController->setRepository(repository());
    m_itemController->setSearchPattern(searchString().trimmed());
    m_itemController->reload();
}

void VLRemoteSelectorViewController::itemsDidChange()
{
    // Clearing the model clears the selection too, so the choice is taken first.
    const QString selected = m_selectedRemoteName;
    m_model->clear();
    const QIcon icon = VLImages::imageNamed(QStringLiteral("sidebar_remote"));
    int selectedRow = -1;
    for (const auto& item : m_itemController->items()) {
        auto* row = new QStandardItem(icon, item.remote->name());
        row->setEditable(false);
        row->setSizeHint(QSize(0, RemoteRowHeight));
        // Read before appendRow(), so the count is the index this row is about to get: with 2 rows
        // present it becomes row 2. The first of equal names wins.
        if (selectedRow < 0 && !selected.isEmpty() && item.remote->name() == selected)
            selectedRow = m_model->rowCount();
        m_model->appendRow(row);
    }
    m_selectedRemoteName = selected;
    // Without a loaded view there is no table to select in, but the model is filled all the same.
    if (!isViewLoaded())
        return;
    tableView()->resizeRowsToContents();
    if (selectedRow >= 0)
        tableView()->selectRowIndexes({selectedRow});
    else
        selectNextSuggestion();
}

bool VLRemoteSelectorViewController::shouldSelectRow(int row) const
{
    return row >= 0 && row < m_itemController->items().size();
}

void VLRemoteSelectorViewController::notifyDelegateWithCurrentSelection()
{
    const int row = tableView()->selectedRow();
    if (shouldSelectRow(row) && m_didSelectRemote)
        m_didSelectRemote(m_itemController->items().at(row).remote);
}
