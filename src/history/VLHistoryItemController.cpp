#include "VLHistoryItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"
#include "VLHistoryItemControllerDelegate.h"
#include "VLHistoryItemLoader.h"
#include "ZODivError.h"
#include "ZODivHash.h"

#include <QLocale>

VLHistoryItemController::VLHistoryItemController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
    , m_loader(std::make_unique<VLHistoryItemLoader>(m_repository))
{
}

VLHistoryItemController::~VLHistoryItemController() = default;

void VLHistoryItemController::setConfiguration(const VLHistoryItemLoadingConfiguration& configuration)
{
    m_configuration = configuration;
}

void VLHistoryItemController::reloadItems()
{
    VL_ASSERT_MAIN_THREAD();
    const QString identifier = configuration().identifier();
    const bool isNewQuery = identifier != m_loadedConfigurationIdentifier;
    m_loadedConfigurationIdentifier = identifier;
    const qsizetype count = isNewQuery ? m_pageSize : std::max(m_pageSize, m_items.size());
    m_didLoadGPGSignatures = false;
    loadItems(count, false);
    // A new query's count is unknown until counted; a reload's old count shows meanwhile.
    if (isNewQuery && m_totalNumberOfCommits) {
        m_totalNumberOfCommits.reset();
        if (m_delegate)
            m_delegate->historyItemControllerDidCountCommits(*this);
    }
    m_countToken.reset();
    if (m_delegate)
        m_delegate->historyItemControllerDidChangeLoadingState(*this);
}

void VLHistoryItemController::loadItems(qsizetype count, bool verifiesGPGSignatures)
{
    VLHistoryItemLoadingConfiguration configuration = m_configuration;
    configuration.options.verifiesGPGSignatures = verifiesGPGSignatures;
    m_loader->setConfiguration(configuration);
    m_loader->reloadItems(count, [this](const QList<VLHistoryCommitItem>& items, const ErrorPtr& error) {
        didLoadItems(items, error, true);
    });
}

void VLHistoryItemController::loadMoreItems()
{
    VL_ASSERT_MAIN_THREAD();
    if (!hasAdditionalCommits() || isLoading())
        return;
    m_loader->loadAdditionalItems(m_pageSize,
                                  [this](const QList<VLHistoryCommitItem>& items, const ErrorPtr& error) {
                                      didLoadItems(items, error, false);
                                  });
    if (m_delegate)
        m_delegate->historyItemControllerDidChangeLoadingState(*this);
}

std::optional<qsizetype> VLHistoryItemController::indexOfCommitHash(const QString& commitHash) const
{
    // A scan of the records' bytes: an index by hash would cost more than a row's record.
    if (!ZODivValidateCommitHash(commitHash))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(commitHash.toLatin1());
    for (qsizetype index = 0; index < m_items.size(); ++index)
        if (m_items[index].commit().gitCommit().commitHashBytes() == bytes)
            return rowOfCommitIndex(index);
    return std::nullopt;
}

bool VLHistoryItemController::hasAdditionalCommits() const
{
    return m_loader->hasAdditionalItems();
}

bool VLHistoryItemController::isLoading() const
{
    return m_loader->isLoading();
}

QString VLHistoryItemController::commitCountText() const
{
    if (!m_totalNumberOfCommits)
        return {};
    const QString number = QLocale(QLocale::English).toString(qulonglong(*m_totalNumberOfCommits));
    if (*m_totalNumberOfCommits >= CommitCountLimit)
        return QStringLiteral("%1+ commits").arg(number);
    return *m_totalNumberOfCommits == 1 ? QStringLiteral("1 commit")
                                        : QStringLiteral("%1 commits").arg(number);
}

void VLHistoryItemController::didLoadItems(const QList<VLHistoryCommitItem>& items, const ErrorPtr& loadError,
                                           bool isReload)
{
    // Git's own errors are shown in the application's words.
    const ErrorPtr error = loadError && loadError->domain() == QLatin1String(ZODivErrorDomain)
                               ? VLGitErrors::appGitErrorWithZODivError(loadError)
                               : loadError;
    m_error = error;
    const qsizetype firstRow = isReload ? 0 : rowCount();
    if (!isReload) {
        const qsizetype first = m_items.size();
        m_items.append(items);
        groupItems(first);
        // The whole history is in: the room kept for more pages goes back.
        if (!hasAdditionalCommits())
            m_items.squeeze();
    } else if (!error || VLGitErrors::isGitUnknownRevisionError(*error)) {
        // A failed reload leaves the rows shown and the header shows why; a revision git does not
        // know has no commits to show.
        m_items = items;
        m_dateGroupItems.clear();
        groupItems(0);
    }
    // The verified rows replace the unverified ones; their query is the same, so it counts once.
    const bool isVerifiedReload = isReload && m_didLoadGPGSignatures;
    const bool verifiesNext = isReload && !error && !m_didLoadGPGSignatures &&
                              m_configuration.options.verifiesGPGSignatures;
    if (verifiesNext) {
        m_didLoadGPGSignatures = true;
        loadItems(std::max(m_pageSize, m_items.size()), true);
    }
    // Counting reads the whole history: it waits until the first page is shown.
    if (isReload && !isVerifiedReload)
        countCommits();
    if (m_delegate) {
        if (isReload)
            m_delegate->historyItemControllerDidReloadItems(*this);
        else if (!items.isEmpty())
            m_delegate->historyItemControllerDidInsertItems(*this, firstRow, rowCount() - firstRow);
        m_delegate->historyItemControllerDidChangeLoadingState(*this);
    }
}

void VLHistoryItemController::countCommits()
{
    m_countToken = std::make_shared<int>(0);
    if (!configuration().countsCommits)
        return;
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(m_repository);
    VLGitLogOptions options = configuration().options;
    options.limit = unsigned(CommitCountLimit);
    options.offset = 0;
    options.verifiesGPGSignatures = false;
    m_historyManager->countCommitsForRevisions(
        configuration().revisions, configuration().filePaths, options,
        [this, token = std::weak_ptr<int>(m_countToken)](quint64 count, const ErrorPtr& error) {
            MainQueue::async([this, token, count, error] {
                // A failed count stays unknown rather than reading as a number.
                if (!token.lock() || error)
                    return;
                m_totalNumberOfCommits = count;
                if (m_delegate)
                    m_delegate->historyItemControllerDidCountCommits(*this);
            });
        });
}

void VLHistoryItemController::groupItems(qsizetype first)
{
    const VLHistoryItemLoadingConfiguration& query = configuration();
    if (query.groupingType == 0 || !(query.options.sortOptions & VLGitLogSortByDate))
        return;
    // Only the new rows are walked: the groups before them stand, the last one may go on.
    std::optional<VLHistoryDateGroupItem::GroupSpan>& span = m_lastGroupSpan;
    if (first == 0)
        span.reset();
    for (qsizetype index = first; index < m_items.size(); ++index) {
        const qint64 time = m_items[index].commit().gitCommit().committerTime();
        if (span && span->contains(time))
            continue;
        const VLHistoryDateGroupItem::GroupSpan next = VLHistoryDateGroupItem::groupSpan(time, query.groupingType);
        const bool continuesGroup = span && span->key == next.key;
        span = next;
        if (continuesGroup)
            continue;
        m_dateGroupItems.append(VLHistoryDateGroupItem(index, time, query.groupingType, query.drawsGraph,
                                                       m_dateGroupItems.size()));
    }
}

qsizetype VLHistoryItemController::dateGroupIndexAtOrAboveRow(qsizetype row) const
{
    // Heading g stands at row firstCommitIndex + g, which grows with g.
    qsizetype low = 0;
    qsizetype high = m_dateGroupItems.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (m_dateGroupItems[middle].firstCommitIndex() + middle <= row)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

const VLHistoryDateGroupItem* VLHistoryItemController::dateGroupItemAtRow(qsizetype row) const
{
    const qsizetype group = dateGroupIndexAtOrAboveRow(row);
    if (group < 0 || m_dateGroupItems[group].firstCommitIndex() + group != row)
        return nullptr;
    return &m_dateGroupItems[group];
}

qsizetype VLHistoryItemController::commitIndexOfRow(qsizetype row) const
{
    return row - (dateGroupIndexAtOrAboveRow(row) + 1);
}

qsizetype VLHistoryItemController::rowOfCommitIndex(qsizetype commitIndex) const
{
    // The headings of the groups that begin at or before the commit stand above it.
    const auto after = std::upper_bound(
        m_dateGroupItems.begin(), m_dateGroupItems.end(), commitIndex,
        [](qsizetype index, const VLHistoryDateGroupItem& group) { return index < group.firstCommitIndex(); });
    return commitIndex + (after - m_dateGroupItems.begin());
}
