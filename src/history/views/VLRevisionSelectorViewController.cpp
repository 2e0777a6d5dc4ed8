/*
 * Lists a repository's commits in a popover and reports the hash of the chosen one. The item
 * controller loads the commits and the list model shows them; both are made on first use and
 * thrown away when the repository changes. A new search text, a new file path or a new opening of
 * the popover leads through updateViewComponents to reloadItems, which configures the controller
 * afresh. The chosen commit is remembered by its hash, so that it can be selected again after a
 * reload has moved its row.
 */
#include "VLRevisionSelectorViewController.h"

#include "KDTableView.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListCellView.h"
#include "VLHistoryCommitListItemDelegate.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryItemController.h"
#include "VLHistoryItemLoadingConfiguration.h"
#include "VLRevisionSelectorViewControllerDelegate.h"
#include "VLViewStyles.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <utility>

VLRevisionSelectorViewController::VLRevisionSelectorViewController(QObject* parent)
    : VLAbstractRepositorySelectorViewController(parent)
{
}

VLRevisionSelectorViewController::~VLRevisionSelectorViewController()
{
    // The model is the controller's delegate and goes first.
    if (m_itemController)
        m_itemController->setDelegate(nullptr);
}

VLHistoryItemController* VLRevisionSelectorViewController::itemController()
{
    // Made on first demand, and then the same controller until the repository changes. Without a
    // repository nothing is made and the result stays null, which callers have to check.
    if (!m_itemController && repository()) {
        m_itemController = std::make_unique<VLHistoryItemController>(repository());
        m_itemController->setPageSize(PageSize);
        m_model = std::make_unique<VLHistoryCommitListModel>(*m_itemController);
        // The popover is too narrow for one line: the subject goes above the author, date and hash.
        m_model->setCellSize(VLHistoryCommitListCellView::Size::Medium);
        // The list follows the controller's loads only as its delegate.
        m_itemController->setDelegate(m_model.get());
        // Between the two observers selection changes are the reload's and not the user's, so
        // storeSelection ignores them. The flag has to fall before restoreSelection runs, or the
        // row selected there would not be stored.
        m_model->setReloadObservers([this] { m_isReloading = true; },
                                    [this] {
                                        m_isReloading = false;
                                        restoreSelection();
                                    });
        // The model and the view may come in either order: whichever is second attaches the model,
        // here or in viewDidLoad.
        if (isViewLoaded())
            attachModel();
    }
    return m_itemController.get();
}

void VLRevisionSelectorViewController::viewDidLoad()
{
    VLAbstractRepositorySelectorViewController::viewDidLoad();
    KDTableView* table = tableView();
    table->setObjectName(QStringLiteral("revisionSelectorList"));
    table->setItemDelegate(new VLHistoryCommitListItemDelegate(table));
    table->horizontalHeader()->setStretchLastSection(true);
    table->verticalHeader()->setDefaultSectionSize(VLHistoryCommitListCellView::height(
        VLHistoryCommitListCellView::Size::Medium, VLViewStyles::styles<VLCommitHistoryViewStyles>()));
    searchField()->setPlaceholderText(tr("Search Commit Messages"));
    // The popover takes the view's size hint: wide enough for a row's author beside its date.
    view()->setMinimumSize(420, 360);
    if (m_model)
        attachModel();
}

void VLRevisionSelectorViewController::viewDidAppear()
{
    VLAbstractRepositorySelectorViewController::viewDidAppear();
    // The popover is kept between openings, and HEAD may have moved since it last listed.
    m_listsAgain = m_itemController != nullptr;
    update();
}

void VLRevisionSelectorViewController::updateViewState()
{
    VLAbstractRepositorySelectorViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLRevisionSelectorViewControllerSearchStringKey),
                          searchString());
    viewState().setObject(QString::fromLatin1(VLRevisionSelectorViewControllerFilePathKey), m_filePath);
}

void VLRevisionSelectorViewController::updateViewComponents()
{
    VLAbstractRepositorySelectorViewController::updateViewComponents();
    VLStateManager& state = viewState();
    // The table lets go of the model first, then the controller of its delegate; the model goes
    // before the controller it was built on. reloadItems then makes both anew for the new
    // repository, and the pending relisting is dropped because that load covers it.
    if (state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey))) {
        tableView()->setModel(nullptr);
        if (m_itemController)
            m_itemController->setDelegate(nullptr);
        m_model.reset();
        m_itemController.reset();
        m_listsAgain = false;
        reloadItems();
        return;
    }
    // The flag is taken and cleared in one step, so one opening lists again once and later updates
    // reload only for a changed search or path.
    const bool listsAgain = std::exchange(m_listsAgain, false);
    if (listsAgain ||
        state.hasChangedValuesForKeys({QString::fromLatin1(VLRevisionSelectorViewControllerSearchStringKey),
                                       QString::fromLatin1(VLRevisionSelectorViewControllerFilePathKey)}))
        reloadItems();
}

void VLRevisionSelectorViewController::reloadItems()
{
    VLHistoryItemController* controller = itemController();
    if (!controller)
        return;
    VLHistoryItemLoadingConfiguration configuration;
    // No revision: git's own default, HEAD.
    configuration.revisions = {};
    if (!m_filePath.isEmpty())
        configuration.filePaths = {m_filePath};
    configuration.options = VLGitLogOptions{.sortOptions = VLGitLogSortByDate};
    // The text is the user's pattern; git rejects a malformed one, and the list shows why.
    if (const QString text = searchString().trimmed(); !text.isEmpty())
        configuration.options.searchPatterns = QStringList{text};
    configuration.drawsGraph = false;
    configuration.countsCommits = false;
    controller->setConfiguration(configuration);
    controller->reloadItems();
}

void VLRevisionSelectorViewController::attachModel()
{
    // Setting a model gives the table a new selection model, so the connection is made after it
    // and again for each new model.
    tableView()->setModel(m_model.get());
    connect(tableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { storeSelection(); });
}

void VLRevisionSelectorViewController::storeSelection()
{
    // A row that is no commit, or no row at all, stores an empty hash, and restoreSelection then
    // falls back to a suggestion.
    if (m_isReloading || !m_model)
        return;
    const int row = tableView()->selectedRow();
    m_selectedCommitHash = row >= 0 && m_model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit
                               ? m_model->commitItem(row).commit().commitHash()
                               : QString();
}

void VLRevisionSelectorViewController::restoreSelection()
{
    if (!m_model)
        return;
    // The remembered commit wins, at whatever row it is now. If it is not listed, a selection that
    // exists is kept, and only with none is a suggestion selected.
    if (!m_selectedCommitHash.isEmpty())
        if (const auto row = m_itemController->indexOfCommitHash(m_selectedCommitHash)) {
            tableView()->selectRowIndexes({int(*row)});
            return;
        }
    if (tableView()->selectedRow() < 0)
        selectNextSuggestion();
}

bool VLRevisionSelectorViewController::shouldSelectRow(int row) const
{
    return m_model && row >= 0 && row < m_model->rowCount() &&
           m_model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit;
}

void VLRevisionSelectorViewController::notifyDelegateWithCurrentSelection()
{
    const int row = tableView()->selectedRow();
    // shouldSelectRow also turns away row -1, so nothing is reported while nothing is selected.
    if (!m_delegate || !shouldSelectRow(row))
        return;
    const QString commitHash = m_model->commitItem(row).commit().commitHash();
    if (!commitHash.isEmpty())
        m_delegate->revisionSelectorDidSelectRevision(commitHash);
}
