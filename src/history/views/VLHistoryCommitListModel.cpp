/*
 * Presents the item controller's commits and headings as a flat list, with at most one loading or
 * message row behind them. The model keeps its own count, m_itemRows, and changes it between Qt's
 * begin and end calls, because the controller's rows may have changed before the view hears of it.
 * Controller callbacks insert, settle or reset rows; while m_heldRows is set they do nothing, and
 * showItems ends that state through reset. Drags and drops pass as commit hashes in text.
 */
#include "VLHistoryCommitListModel.h"

#include "VLGitHelpers.h"
#include "VLGitRevisionPasteboardItem.h"

#include <QMimeData>
#include <algorithm>

#include "Error.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLGPGSignature.h"
#include "VLGPGSignatureViewHelpers.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListGroupCellView.h"
#include "VLHistoryItemController.h"
#include "VLViewStyles.h"

#include <QCoreApplication>

VLHistoryCommitListModel::VLHistoryCommitListModel(VLHistoryItemController& itemController, QObject* parent)
    : QAbstractListModel(parent)
    , m_itemController(itemController)
{
    // The state is taken over without signals, since no view can be attached yet.
    m_itemRows = m_itemController.rowCount();
    m_extraRow = expectedExtraRow();
}

int VLHistoryCommitListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_itemRows + (m_extraRow ? 1 : 0));
}

VLHistoryCommitListModel::RowKind VLHistoryCommitListModel::rowKind(int row) const
{
    // Rows from m_itemRows on aren't in rows(): with 5 item rows, row 5 is the extra row, and
    // asking rows() for it would go past the end.
    if (row >= m_itemRows)
        return m_extraRow.value_or(RowKind::Empty);
    return rows().dateGroupItemAtRow(row) ? RowKind::DateGroup : RowKind::Commit;
}

std::optional<int> VLHistoryCommitListModel::rowOfFirstCommit() const
{
    // A date heading is above every day's first commit, the first day's included.
    for (int row = 0; row < m_itemRows && row < 2; ++row)
        if (rowKind(row) == RowKind::Commit)
            return row;
    return std::nullopt;
}

// The list of items holds no headings, so a row has to be turned into a commit index first. The
// reference points into the rows shown and must not be kept across a reload.
const VLHistoryCommitItem& VLHistoryCommitListModel::commitItem(int row) const
{
    return rows().items.at(rows().commitIndexOfRow(row));
}

const VLHistoryDateGroupItem& VLHistoryCommitListModel::dateGroupItem(int row) const
{
    // Nothing is there to dereference on a commit row, so callers check rowKind first.
    return *rows().dateGroupItemAtRow(row);
}

// Loading wins over an error, and an error over the plain text for an empty list.
QString VLHistoryCommitListModel::messageText() const
{
    if (m_extraRow == RowKind::Loading)
        return QCoreApplication::translate("VLHistoryCommitListModel", "Loading Commits…");
    if (const ErrorPtr& error = m_itemController.error())
        return error->localizedDescription();
    return QCoreApplication::translate("VLHistoryCommitListModel", "No Commits");
}

QVariant VLHistoryCommitListModel::data(const QModelIndex& index, int role) const
{
    // A stale index may lie past the end after rows were removed.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const RowKind kind = rowKind(index.row());
    switch (role) {
    case RowKindRole:
        return int(kind);
    case CommitHashRole:
        return kind == RowKind::Commit ? QVariant(commitItem(index.row()).commit().commitHash()) : QVariant();
    case Qt::DisplayRole:
        if (kind == RowKind::DateGroup)
            return dateGroupItem(index.row()).title();
        return kind == RowKind::Commit ? commitItem(index.row()).commit().subject() : messageText();
    case Qt::AccessibleDescriptionRole:
        return kind == RowKind::Commit ? QVariant(commitDescription(index.row())) : QVariant();
    case Qt::ToolTipRole:
        return kind == RowKind::Commit ? QVariant(commitItem(index.row()).commit().message()) : QVariant();
    default:
        return {};
    }
}

QString VLHistoryCommitListModel::commitDescription(int row) const
{
    const VLHistoryCommitItem& item = commitItem(row);
    QStringList parts;
    if (item.isAhead())
        parts.append(QCoreApplication::translate("VLHistoryCommitListModel", "Not yet pushed"));
    if (item.isBehind())
        parts.append(QCoreApplication::translate("VLHistoryCommitListModel", "Not yet pulled"));
    if (const QString signature = signatureText(row); !signature.isEmpty())
        parts.append(signature);
    return parts.join(QStringLiteral(", "));
}

QString VLHistoryCommitListModel::signatureText(int row) const
{
    const std::optional<VLGPGSignature> signature = markedSignature(row);
    return signature ? VLGPGSignatureViewHelpers::statusStringForSignature(*signature) : QString();
}

std::optional<VLGPGSignature> VLHistoryCommitListModel::markedSignature(int row) const
{
    // A commit cached from an earlier verifying load keeps its signature: the mark follows the
    // current load.
    if (rowKind(row) != RowKind::Commit || !m_itemController.configuration().options.verifiesGPGSignatures)
        return std::nullopt;
    std::optional<VLGPGSignature> signature = commitItem(row).commit().gpgSignature();
    if (!signature || !signature->isSigned())
        return std::nullopt;
    return signature;
}

int VLHistoryCommitListModel::rowHeight(int row) const
{
    const auto& styles = VLViewStyles::styles<VLCommitHistoryViewStyles>();
    if (rowKind(row) == RowKind::DateGroup)
        return VLHistoryCommitListGroupCellView::height(styles);
    // Loading and empty rows take the height of a commit row.
    return VLHistoryCommitListCellView::height(m_cellSize, styles);
}

Qt::ItemFlags VLHistoryCommitListModel::flags(const QModelIndex& index) const
{
    // Drops land between rows (on the list itself) or onto a commit; the handler decides which count.
    if (!index.isValid())
        return Qt::ItemIsEnabled | Qt::ItemIsDropEnabled;
    // Headings and message rows can't be selected, dragged or dropped onto.
    if (rowKind(index.row()) != RowKind::Commit)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

// Held rows ask for nothing, as a new page wouldn't show. A running load blocks a second request,
// and an empty list leaves its first load to others.
bool VLHistoryCommitListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_heldRows && m_itemController.hasAdditionalCommits() &&
           !m_itemController.isLoading() && m_itemRows > 0;
}

void VLHistoryCommitListModel::fetchMore(const QModelIndex& parent)
{
    if (canFetchMore(parent))
        m_itemController.loadMoreItems();
}

void VLHistoryCommitListModel::setReloadObservers(std::function<void()> willReload,
                                                  std::function<void()> didReload)
{
    m_willReload = std::move(willReload);
    m_didReload = std::move(didReload);
}

// After a failed page, 100 commits get no extra row, though more exist; a failure with 0 commits
// gives the Empty row, which shows the error.
std::optional<VLHistoryCommitListModel::RowKind> VLHistoryCommitListModel::expectedExtraRow() const
{
    if (m_itemController.isLoading() ||
        (m_itemController.hasAdditionalCommits() && !m_itemController.error()))
        return RowKind::Loading;
    if (m_itemController.items().isEmpty())
        return RowKind::Empty;
    return std::nullopt;
}

void VLHistoryCommitListModel::updateExtraRow()
{
    if (m_heldRows)
        return;
    const std::optional<RowKind> expected = expectedExtraRow();
    if (expected == m_extraRow) {
        // The loading row reads the same however many pages came; the empty row's error may not.
        if (m_extraRow && m_extraRow != RowKind::Loading)
            Q_EMIT dataChanged(index(int(m_itemRows)), index(int(m_itemRows)));
        return;
    }
    const int row = int(m_itemRows);
    // One kind replaces the other in place: the row count stays, so a data change is enough.
    if (m_extraRow && expected) {
        m_extraRow = expected;
        Q_EMIT dataChanged(index(row), index(row));
    } else if (expected) {
        beginInsertRows({}, row, row);
        // rowCount reads m_extraRow, so it has to change between the begin and end calls.
        m_extraRow = expected;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        m_extraRow.reset();
        endRemoveRows();
    }
}

void VLHistoryCommitListModel::historyItemControllerDidReloadItems(VLHistoryItemController&)
{
    if (!m_heldRows)
        reset(std::nullopt);
}

const VLHistoryItemRows& VLHistoryCommitListModel::rows() const
{
    return m_heldRows ? *m_heldRows : m_itemController.rows();
}

std::optional<int> VLHistoryCommitListModel::rowOfCommitHash(const QString& commitHash) const
{
    const std::optional<qsizetype> row = rows().rowOfCommitHash(commitHash);
    // The controller may already hold rows not yet announced to the view; a commit among those
    // counts as not shown.
    return row && *row < m_itemRows ? std::optional<int>(int(*row)) : std::nullopt;
}

// Copies the rows, so the view needs no signal: its count and contents stay the same. A second
// call keeps the first copy.
void VLHistoryCommitListModel::holdRows()
{
    if (!m_heldRows)
        m_heldRows = m_itemController.rows();
}

void VLHistoryCommitListModel::showLoadingRow()
{
    // An empty set of rows still counts as held, unlike nullopt, and reset gives held rows a
    // loading row.
    reset(VLHistoryItemRows());
}

void VLHistoryCommitListModel::showItems()
{
    reset(std::nullopt);
}

void VLHistoryCommitListModel::reset(std::optional<VLHistoryItemRows> heldRows)
{
    // The observer runs while the old rows can still be read, its counterpart below once the new
    // ones are in place.
    if (m_willReload)
        m_willReload();
    beginResetModel();
    // This comes before the count, because rows() chooses its source by m_heldRows.
    m_heldRows = std::move(heldRows);
    m_itemRows = rows().rowCount();
    m_extraRow = m_heldRows ? std::optional<RowKind>(RowKind::Loading) : expectedExtraRow();
    // The old width is dropped; the next setShownRows measures the new rows.
    m_graphColumnCount = 0;
    endResetModel();
    if (m_didReload)
        m_didReload();
}

void VLHistoryCommitListModel::historyItemControllerDidInsertItems(VLHistoryItemController&, qsizetype first,
                                                                   qsizetype count)
{
    if (m_heldRows)
        return;
    // New rows go at the end of the items: first 100 and count 50 insert rows 100 to 149, and a
    // loading row moves from 100 to 150.
    beginInsertRows({}, int(first), int(first + count - 1));
    m_itemRows = first + count;
    endInsertRows();
}

void VLHistoryCommitListModel::historyItemControllerDidSettleItems(VLHistoryItemController&, qsizetype first,
                                                                   qsizetype)
{
    if (m_heldRows)
        return;
    const qsizetype rows = m_itemController.rowCount();
    // Rows present both before and after, counted before m_itemRows changes. With first 7, going
    // from 10 rows to 12 inserts 10 and 11 and refreshes 7 to 9; going from 10 to 8 removes 8 and
    // 9 and refreshes 7.
    const qsizetype changedEnd = std::min(rows, m_itemRows);
    if (rows > m_itemRows) {
        beginInsertRows({}, int(m_itemRows), int(rows - 1));
        m_itemRows = rows;
        endInsertRows();
    } else if (rows < m_itemRows) {
        beginRemoveRows({}, int(rows), int(m_itemRows - 1));
        m_itemRows = rows;
        endRemoveRows();
    }
    if (first < changedEnd)
        Q_EMIT dataChanged(index(int(first)), index(int(changedEnd - 1)));
    // Comes last, as the extra row's position is m_itemRows.
    updateExtraRow();
}

// The range is clamped to the item rows, so the extra row adds no width, and a heading with no
// item row below it is passed over.
bool VLHistoryCommitListModel::setShownRows(int first, int last)
{
    int columns = 0;
    // A heading shows the lanes of the commit under it.
    for (int row = std::max(first, 0); row <= std::min<qsizetype>(last, m_itemRows - 1); ++row) {
        const RowKind kind = rowKind(row);
        if (kind == RowKind::Commit || (kind == RowKind::DateGroup && row + 1 < m_itemRows))
            columns =
                std::max(columns, commitItem(kind == RowKind::Commit ? row : row + 1).graphColumnCount());
    }
    if (columns == m_graphColumnCount)
        return false;
    m_graphColumnCount = columns;
    return true;
}

void VLHistoryCommitListModel::historyItemControllerDidChangeLoadingState(VLHistoryItemController&)
{
    updateExtraRow();
}

QStringList VLHistoryCommitListModel::mimeTypes() const
{
    return {QString::fromLatin1(VLGitRevisionPasteboardType), QStringLiteral("text/plain")};
}

QMimeData* VLHistoryCommitListModel::mimeData(const QModelIndexList& indexes) const
{
    QModelIndexList rows = indexes;
    // A selection may come in any order. Rows 7 and 3 give the hash of row 3 first, and row 3
    // becomes the revision item.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList hashes;
    std::optional<VLGitRevisionPasteboardItem> first;
    for (const QModelIndex& index : rows) {
        if (rowKind(index.row()) != RowKind::Commit)
            continue;
        const VLGitCommit& commit = commitItem(index.row()).commit();
        if (hashes.contains(commit.commitHash()))
            continue;
        hashes.append(commit.commitHash());
        if (!first)
            first = VLGitRevisionPasteboardItem::revisionPasteboardItemWithCommit(commit);
    }
    // No drag starts without a commit; past this point `first` is set.
    if (hashes.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    first->writeToPasteboard(*data);
    data->setText(hashes.join(QLatin1Char('\n')));
    return data;
}

// One line that isn't a hash rejects the whole text. The check for no lines is needed because
// all_of is true for an empty list.
QStringList VLHistoryCommitListModel::draggedCommitHashes(const QMimeData* data)
{
    // Text from anywhere may come with our type: only lines that are all commit hashes count.
    if (!data || !VLGitRevisionPasteboardItem::revisionPasteboardItemWithPasteboard(*data))
        return {};
    const QStringList lines = data->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const bool areHashes =
        !lines.isEmpty() && std::all_of(lines.cbegin(), lines.cend(), [](const QString& line) {
            return VLGitHelpers::isValidCommitHash(line);
        });
    return areHashes ? lines : QStringList();
}

// Asks the handler without performing; without a handler every drop is refused. Qt passes row -1
// for a drop onto an item.
bool VLHistoryCommitListModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                               const QModelIndex& parent) const
{
    const QStringList hashes = draggedCommitHashes(data);
    return !hashes.isEmpty() && m_dropHandler && m_dropHandler(hashes, row, parent, false);
}

// Reads the hashes afresh from the dropped data and returns the handler's answer.
bool VLHistoryCommitListModel::dropMimeData(const QMimeData* data, Qt::DropAction, int row, int,
                                            const QModelIndex& parent)
{
    const QStringList hashes = draggedCommitHashes(data);
    return !hashes.isEmpty() && m_dropHandler && m_dropHandler(hashes, row, parent, true);
}
