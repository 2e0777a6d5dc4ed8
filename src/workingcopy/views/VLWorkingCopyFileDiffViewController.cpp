#include "VLWorkingCopyFileDiffViewController.h"

#include "Error.h"
#include "UserDefaults.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffEmptyCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLRepositoryViewSettingsController.h"

#include <QEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <cmath>

VLWorkingCopyFileDiffViewController::VLWorkingCopyFileDiffViewController(QObject* parent)
    : VLViewController(parent)
{
}

VLWorkingCopyFileDiffViewController::~VLWorkingCopyFileDiffViewController()
{
    if (m_diffItemController)
        m_diffItemController->setDelegate(nullptr);
}

void VLWorkingCopyFileDiffViewController::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    if (repository == m_repository)
        return;
    m_repository = repository;
    if (m_diffItemController)
        m_diffItemController->setDelegate(nullptr);
    m_diffItemController = repository ? std::make_shared<VLDiffItemController>(repository) : nullptr;
    if (m_diffItemController) {
        m_diffItemController->setDelegate(this);
        m_diffItemController->setDiffMode(m_diffMode);
    }
}

void VLWorkingCopyFileDiffViewController::setWorkingTreeEntry(
    const std::optional<VLGitWorkingTreeEntry>& entry)
{
    m_workingTreeEntry = entry;
    if (m_diffItemController)
        m_diffItemController->setWorkingTreeEntry(entry);
}

void VLWorkingCopyFileDiffViewController::setDiffMode(VLDiffMode diffMode)
{
    m_diffMode = diffMode;
    if (m_diffItemController)
        m_diffItemController->setDiffMode(diffMode);
}

void VLWorkingCopyFileDiffViewController::reload()
{
    if (!m_diffItemController)
        return;
    const qint64 contextLines = UserDefaults::standardUserDefaults().integerForKey(
        QString::fromLatin1(VLUserDefaultsDiffContextLines));
    m_diffItemController->setDiffContextLines(quint64(std::max<qint64>(0, contextLines)));
    m_diffItemController->reload();
}

QWidget* VLWorkingCopyFileDiffViewController::loadView()
{
    m_tableView = new QTableWidget(0, 1);
    m_tableView->setObjectName(QStringLiteral("workingCopyDiffTable"));
    m_tableView->horizontalHeader()->hide();
    m_tableView->verticalHeader()->hide();
    m_tableView->horizontalHeader()->setStretchLastSection(true);
    m_tableView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_tableView->setShowGrid(false);
    m_tableView->setSelectionMode(QAbstractItemView::NoSelection);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->viewport()->installEventFilter(this);
    return m_tableView;
}

void VLWorkingCopyFileDiffViewController::diffItemControllerDidReloadItems(VLDiffItemController*)
{
    reloadTable();
}

void VLWorkingCopyFileDiffViewController::diffItemControllerDidChangeItems(VLDiffItemController*)
{
    reloadTable();
}

void VLWorkingCopyFileDiffViewController::diffItemControllerDidFailReloading(VLDiffItemController*,
                                                                             const ErrorPtr&)
{
    reloadTable();
}

void VLWorkingCopyFileDiffViewController::reloadTable()
{
    if (!m_tableView)
        return;
    m_tableView->clearContents();
    const QList<std::shared_ptr<VLDiffItem>> items =
        m_diffItemController ? m_diffItemController->items() : QList<std::shared_ptr<VLDiffItem>>();
    m_tableView->setRowCount(int(items.size()));
    for (int row = 0; row < int(items.size()); ++row) {
        const VLDiffItem& item = *items[row];
        switch (item.type()) {
        case VLDiffItemType::DiffHeader:
            if (item.diff()) {
                auto* cell = new VLDiffHeaderCellView;
                cell->setDiff(*item.diff());
                m_tableView->setCellWidget(row, 0, cell);
            }
            break;
        case VLDiffItemType::ChunkHeader:
            if (const ZODivDiffChunk* chunk = item.diffChunk()) {
                auto* cell = new VLDiffChunkHeaderCellView;
                cell->setDiffChunk(*chunk);
                m_tableView->setCellWidget(row, 0, cell);
            }
            break;
        case VLDiffItemType::ChunkContent:
            if (const ZODivDiffChunk* chunk = item.diffChunk()) {
                auto* cell = new VLDiffChunkContentCellView;
                cell->setDiffChunk(*chunk);
                cell->setLineSelection(item.selectedLineIndexes());
                cell->reloadView();
                m_tableView->setCellWidget(row, 0, cell);
            }
            break;
        default: {
            auto* cell = new VLDiffEmptyCellView;
            if (m_diffItemController && m_diffItemController->error())
                cell->setErrorText(m_diffItemController->error()->localizedDescription());
            m_tableView->setCellWidget(row, 0, cell);
            break;
        }
        }
    }
    updateRowHeights();
}

void VLWorkingCopyFileDiffViewController::updateRowHeights()
{
    if (!m_diffItemController)
        return;
    const QList<std::shared_ptr<VLDiffItem>>& items = m_diffItemController->items();
    const qreal width = m_tableView->viewport()->width();
    for (int row = 0; row < int(items.size()) && row < m_tableView->rowCount(); ++row) {
        const VLDiffItem& item = *items[row];
        qreal height = VLDiffEmptyCellView::height;
        if (item.type() == VLDiffItemType::DiffHeader && item.diff())
            height = VLDiffHeaderCellView::sizeWithDiff(*item.diff(), width).height();
        else if (item.type() == VLDiffItemType::ChunkHeader)
            height = VLDiffChunkHeaderCellView::height;
        else if (item.type() == VLDiffItemType::ChunkContent && item.diffChunk())
            height = VLDiffChunkContentCellView::heightWithDiffChunk(*item.diffChunk(), width);
        m_tableView->setRowHeight(row, int(std::ceil(height)));
    }
}

bool VLWorkingCopyFileDiffViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (m_tableView && watched == m_tableView->viewport() && event->type() == QEvent::Resize)
        updateRowHeights();
    return VLViewController::eventFilter(watched, event);
}
