/*
 * Turns the chosen file revision into table rows by way of an item controller that loads the diff.
 * An update drops the cached options, records path, revision and options in the view state, and
 * reloads only if one of them or the repository has changed. The item controller reports back
 * through the delegate methods, and both outcomes end in reloadTable(), which builds the cell
 * widgets and then sets the row heights. Heights depend on the viewport's width and on the styles,
 * so a resize or a style change measures them again without building new cells.
 */
#include "VLFileDiffViewController.h"

#include "Error.h"
#include "UserDefaults.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffEmptyCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffViewStyles.h"
#include "VLFileDiffItemController.h"
#include "VLGitDiffOptions.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLRepositoryViewStyles.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLViewStyles.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>

VLFileDiffViewController::VLFileDiffViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr, [this](const Notification&) {
            // Heights cached so far go first, or updateRowHeights() would get them back; a table
            // need not exist yet when the styles change.
            m_rowHeightCache.clear();
            if (m_tableView) {
                updateColors();
                updateRowHeights();
            }
        });
}

VLFileDiffViewController::~VLFileDiffViewController()
{
    // The delegate goes before cancel(), so that nothing the cancelling sets off can call into an
    // object being destroyed.
    if (m_fileDiffItemController) {
        m_fileDiffItemController->setDelegate(nullptr);
        m_fileDiffItemController->cancel();
    }
}

VLFileDiffItemController* VLFileDiffViewController::fileDiffItemController()
{
    // Made on first use and again after a change of repository; without a repository the result is
    // null, which callers check.
    if (!m_fileDiffItemController && repository()) {
        m_fileDiffItemController = VLFileDiffItemController::controllerWithRepository(repository());
        m_fileDiffItemController->setDelegate(this);
    }
    return m_fileDiffItemController.get();
}

const std::shared_ptr<VLGitDiffOptions>& VLFileDiffViewController::diffOptions()
{
    if (!m_diffOptions) {
        // The options are cached until an update or the view's disappearance drops them. The
        // large-diff choice lives in the member, so it is copied into each new set.
        m_diffOptions = VLRepositoryViewSettingsController::sharedController().diffOptions();
        m_diffOptions->showsLargeDiffs = m_showsLargeDiffs;
    }
    return m_diffOptions;
}

QWidget* VLFileDiffViewController::loadView()
{
    m_tableView = new QTableWidget(0, 1);
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    // Fixed sections take their height only from setRowHeight(), so the rows depend on
    // updateRowHeights().
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->setShowGrid(false);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A table's Tab walks its cells, round and round: Tab leaves the diff instead.
    m_tableView->setTabKeyNavigation(false);
    // Resize events for the width that rows are measured at go to the viewport, not to the table.
    m_tableView->viewport()->installEventFilter(this);
    updateColors();
    return m_tableView;
}

void VLFileDiffViewController::updateColors()
{
    VLViewStyles::repository().diff().applyColorsToView(*m_tableView);
}

void VLFileDiffViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsDiffContextLines),
                                    QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode)});
    update();
}

void VLFileDiffViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    userDefaultsObserver().startObserving();
    // Settings are not observed while the view is hidden, so this update catches what changed
    // meanwhile.
    update();
}

void VLFileDiffViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    m_diffOptions.reset();
    userDefaultsObserver().stopObserving();
    update();
}

void VLFileDiffViewController::prepareForUpdate()
{
    VLAbstractRepositoryViewController::prepareForUpdate();
    // Each update builds the options afresh from the settings.
    m_diffOptions.reset();
}

void VLFileDiffViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setObject(QString::fromLatin1(VLFileDiffViewFilePathKey),
                    m_fileRevision ? m_fileRevision->filePath() : QString());
    state.setObject(QString::fromLatin1(VLFileDiffViewRevisionKey),
                    m_fileRevision ? m_fileRevision->revision() : QString());
    state.setInteger(QString::fromLatin1(VLFileDiffViewMergeDiffModeKey), diffOptions()->mergeDiffMode);
    state.setInteger(QString::fromLatin1(VLFileDiffViewDiffContextLinesKey),
                     qint64(diffOptions()->contextLines));
}

void VLFileDiffViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const QStringList diffKeys{QString::fromLatin1(VLFileDiffViewFilePathKey),
                               QString::fromLatin1(VLFileDiffViewRevisionKey),
                               QString::fromLatin1(VLFileDiffViewMergeDiffModeKey),
                               QString::fromLatin1(VLFileDiffViewDiffContextLinesKey)};
    // An item controller is tied to the repository it was made with. An old one is silenced,
    // cancelled and dropped here, and fileDiffItemController() below makes one for the new
    // repository.
    const bool repositoryChanged = state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey));
    if (repositoryChanged && m_fileDiffItemController) {
        m_fileDiffItemController->setDelegate(nullptr);
        m_fileDiffItemController->cancel();
        m_fileDiffItemController.reset();
    }
    // Updates also come from merely appearing or disappearing; with the same file, options and
    // repository the loaded diff stays.
    if (!repositoryChanged && !state.hasChangedValuesForKeys(diffKeys))
        return;
    if (state.hasChangedValuesForKeys(
            {QString::fromLatin1(VLFileDiffViewFilePathKey), QString::fromLatin1(VLFileDiffViewRevisionKey)}))
        m_showsLargeDiffs = false;
    if (VLFileDiffItemController* controller = fileDiffItemController()) {
        controller->setDiffOptions(diffOptions());
        controller->setFileRevision(m_fileRevision);
        controller->reload();
    }
}

void VLFileDiffViewController::userDefaultsDidChangeKey(const QString& key, const QVariantMap&)
{
    // A negative line count is raised to 0 before it becomes unsigned: -1 cast directly would ask
    // for 18446744073709551615 lines.
    const qint64 value = UserDefaults::standardUserDefaults().integerForKey(key);
    if (key == QLatin1String(VLUserDefaultsHistoryMergeDiffMode))
        diffOptions()->mergeDiffMode = value;
    else if (key == QLatin1String(VLUserDefaultsDiffContextLines))
        diffOptions()->contextLines = quint64(qMax<qint64>(0, value));
    update();
}

void VLFileDiffViewController::fileDiffItemControllerDidReloadItems(VLFileDiffItemController*)
{
    reloadTable();
}

// The error argument is not needed: reloadTable() asks the controller for it when there are no
// items to show.
void VLFileDiffViewController::fileDiffItemControllerDidFailReloadingWithError(VLFileDiffItemController*,
                                                                               const ErrorPtr&)
{
    reloadTable();
}

// showsLargeDiffs is not among the values updateViewComponents() compares, so update() would not
// load again: the reload is asked for directly. The member keeps the choice for options built
// later, the option serves this load.
void VLFileDiffViewController::showLargeDiff()
{
    m_showsLargeDiffs = true;
    diffOptions()->showsLargeDiffs = true;
    // An update since the last load made the options afresh: the loader gets the ones just set.
    if (VLFileDiffItemController* controller = fileDiffItemController()) {
        controller->setDiffOptions(diffOptions());
        controller->reload();
    }
}

void VLFileDiffViewController::reloadTable()
{
    if (!m_tableView)
        return;
    m_tableView->clearContents();
    VLFileDiffItemController* controller = fileDiffItemController();
    const QList<VLFileDiffItem> items = controller ? controller->items() : QList<VLFileDiffItem>();
    // Without a file the table stays empty: there is no diff to say anything of.
    const bool showsEmptyRow = items.isEmpty() && controller && !controller->isLoading() && m_fileRevision;
    // Three items give three rows. With none, a finished load of a file gives one row for the
    // message, while a running load gives no row, so that no result is announced early.
    m_tableView->setRowCount(showsEmptyRow ? 1 : int(items.size()));
    if (showsEmptyRow) {
        auto* cell = new VLDiffEmptyCellView;
        if (const ErrorPtr& error = controller->error())
            cell->setError(error);
        else
            cell->setIgnoresWhitespaceChanges(diffOptions()->ignoresWhitespaceChanges);
        // The table takes ownership of a cell widget, here and in the loop below.
        m_tableView->setCellWidget(0, 0, cell);
    }
    for (int row = 0; row < int(items.size()); ++row) {
        const VLFileDiffItem& item = items[row];
        switch (item.type()) {
        case VLDiffItemType::DiffHeader: {
            auto* cell = new VLDiffHeaderCellView;
            cell->setDiff(item.diff());
            cell->setShowDiffHandler([this] { showLargeDiff(); });
            m_tableView->setCellWidget(row, 0, cell);
            break;
        }
        case VLDiffItemType::ChunkHeader: {
            auto* cell = new VLDiffChunkHeaderCellView;
            cell->setDiffChunk(*item.diffChunk());
            cell->setEditable(false);
            m_tableView->setCellWidget(row, 0, cell);
            break;
        }
        case VLDiffItemType::ChunkContent: {
            auto* cell = new VLDiffChunkContentCellView;
            cell->setDiffChunk(*item.diffChunk());
            cell->reloadView();
            m_tableView->setCellWidget(row, 0, cell);
            break;
        }
        // An item of another type gets no widget but keeps its row, so row numbers and item
        // indexes stay equal, as updateRowHeights() needs.
        default:
            break;
        }
    }
    // Comes after the rows and cells exist, since heights are set by row and the empty row is
    // recognised by its cell.
    updateRowHeights();
    m_tableView->scrollToTop();
}

void VLFileDiffViewController::updateRowHeights()
{
    VLFileDiffItemController* controller = fileDiffItemController();
    const QList<VLFileDiffItem> items = controller ? controller->items() : QList<VLFileDiffItem>();
    const qreal width = m_tableView->viewport()->width();
    // The cast gives null for a missing cell and for a cell of another kind, so the row is sized
    // here only if it is the empty one.
    if (const auto* cell = qobject_cast<const VLDiffEmptyCellView*>(m_tableView->cellWidget(0, 0));
        items.isEmpty() && cell)
        m_tableView->setRowHeight(0, cell->heightAtWidth(int(width)));
    // A resize during a load may find more or fewer items than rows; the loop stays within both.
    for (int row = 0; row < int(items.size()) && row < m_tableView->rowCount(); ++row) {
        const VLFileDiffItem& item = items[row];
        qreal height = 0;
        if (item.type() == VLDiffItemType::DiffHeader)
            height = VLDiffHeaderCellView::sizeWithDiff(item.diff(), width).height();
        else if (item.type() == VLDiffItemType::ChunkHeader)
            height = VLDiffChunkHeaderCellView::height;
        else if (item.type() == VLDiffItemType::ChunkContent)
            height = m_rowHeightCache.rowHeightForDiffChunk(*item.diffChunk(), width);
        m_tableView->setRowHeight(row, VLDiffChunkContentCellView::rowHeightInTable(height, *m_tableView));
    }
}

bool VLFileDiffViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_tableView && watched == m_tableView->viewport() && event->type() == QEvent::Resize)
        updateRowHeights();
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}
