#include "VLHistoryItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"
#include "VLHistoryItemControllerDelegate.h"
#include "VLHistoryItemLoader.h"
#include "ZODivError.h"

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
    const qsizetype count = isNewQuery ? m_pageSize : std::max(m_pageSize, m_rows.items.size());
    m_didLoadGPGSignatures = false;
    if (isNewQuery) {
        m_showsWalkRows = false;
        m_hasSortedRows = false;
    }
    // A reload of the query before its sorted answer came (the refs loaded meanwhile) shows the
    // walk too; rows of the walk already shown settle into the sorted answer.
    loadItems(count, false, m_showsWalkFirst && !m_hasSortedRows && !m_showsWalkRows);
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

void VLHistoryItemController::loadItems(qsizetype count, bool verifiesGPGSignatures, bool showsWalkFirst)
{
    VLHistoryItemLoadingConfiguration configuration = m_configuration;
    configuration.options.verifiesGPGSignatures = verifiesGPGSignatures;
    m_loader->setConfiguration(configuration);
    ItemsHandler walkHandler;
    if (showsWalkFirst)
        walkHandler = [this](const QList<VLHistoryCommitItem>& items, const ErrorPtr&) { didLoadWalkItems(items); };
    m_loader->reloadItems(
        count, [this](const QList<VLHistoryCommitItem>& items, const ErrorPtr& error) { didLoadItems(items, error, true); },
        std::move(walkHandler));
}

void VLHistoryItemController::didLoadWalkItems(const QList<VLHistoryCommitItem>& items)
{
    if (items.isEmpty())
        return;
    if (m_delegate)
        m_delegate->historyItemControllerWillReloadItems(*this);
    m_error.reset();
    m_rows.items = items;
    m_rows.dateGroupItems.clear();
    groupItems(0);
    m_showsWalkRows = true;
    if (m_delegate) {
        m_delegate->historyItemControllerDidReloadItems(*this);
        m_delegate->historyItemControllerDidChangeLoadingState(*this);
    }
}

qsizetype VLHistoryItemController::rowsBeforeFirstChange(const QList<VLHistoryCommitItem>& items) const
{
    qsizetype same = 0;
    const qsizetype common = std::min(items.size(), m_rows.items.size());
    while (same < common && items[same] == m_rows.items[same] &&
           items[same].graphLines() == m_rows.items[same].graphLines() &&
           items[same].isAhead() == m_rows.items[same].isAhead() &&
           items[same].isBehind() == m_rows.items[same].isBehind())
        ++same;
    // The headings above the last of those commits follow from them, so they stand too.
    return same == 0 ? 0 : m_rows.rowOfCommitIndex(same - 1) + 1;
}

void VLHistoryItemController::loadReadItems()
{
    m_loader->loadReadItems(m_pageSize, [this](const QList<VLHistoryCommitItem>& items, const ErrorPtr& error) {
        didLoadItems(items, error, false);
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
    return m_rows.rowOfCommitHash(commitHash);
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
    const qsizetype oldRowCount = rowCount();
    // The sorted rows after the walk's: those that are the same stay where they are.
    std::optional<qsizetype> settledRow;
    if (!isReload) {
        const qsizetype first = m_rows.items.size();
        m_rows.items.append(items);
        groupItems(first);
        // The whole history is in: the room kept for more pages goes back.
        if (!hasAdditionalCommits())
            m_rows.items.squeeze();
    } else if (m_showsWalkRows && !error) {
        settledRow = rowsBeforeFirstChange(items);
        m_rows.items = items;
        m_rows.dateGroupItems.clear();
        groupItems(0);
    } else if (!error || VLGitErrors::isGitUnknownRevisionError(*error)) {
        if (m_delegate)
            m_delegate->historyItemControllerWillReloadItems(*this);
        // A failed reload leaves the rows shown and the header shows why; a revision git does not
        // know has no commits to show.
        m_rows.items = items;
        m_rows.dateGroupItems.clear();
        groupItems(0);
    }
    // The verified rows replace the unverified ones; their query is the same, so it counts once.
    const bool isVerifiedReload = isReload && m_didLoadGPGSignatures;
    const bool verifiesNext =
        isReload && !error && !m_didLoadGPGSignatures && m_configuration.options.verifiesGPGSignatures;
    if (verifiesNext) {
        m_didLoadGPGSignatures = true;
        loadItems(std::max(m_pageSize, m_rows.items.size()), true);
    }
    // Counting reads the whole history: it waits until the first page is shown.
    if (isReload && !isVerifiedReload)
        countCommits();
    if (m_loadsAhead && !error && !m_configuration.options.verifiesGPGSignatures && !isLoading() &&
        hasAdditionalCommits())
        loadReadItems();
    if (isReload) {
        m_showsWalkRows = false;
        m_hasSortedRows = true;
    }
    if (m_delegate) {
        if (settledRow)
            m_delegate->historyItemControllerDidSettleItems(*this, *settledRow, oldRowCount);
        else if (isReload)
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
    // A searched hash counts the commits it was found to name, not a ref of that name, nor their
    // history: they are all listed by now.
    const QStringList& revisions = m_loader->revisions();
    if (!configuration().searchedHashPrefix.isEmpty() && (revisions.isEmpty() || !hasAdditionalCommits())) {
        m_totalNumberOfCommits = m_rows.items.size();
        if (m_delegate)
            m_delegate->historyItemControllerDidCountCommits(*this);
        return;
    }
    VLGitLogOptions options = configuration().options;
    // The whole history, however long: a capped count would read as less than there is.
    options.limit = 0;
    options.offset = 0;
    options.verifiesGPGSignatures = false;
    m_historyManager->countCommitsForRevisions(
        revisions, configuration().filePaths, options,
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
    for (qsizetype index = first; index < m_rows.items.size(); ++index) {
        const qint64 time = m_rows.items[index].commit().gitCommit().committerTime();
        if (span && span->contains(time))
            continue;
        const VLHistoryDateGroupItem::GroupSpan next =
            VLHistoryDateGroupItem::groupSpan(time, query.groupingType);
        const bool continuesGroup = span && span->key == next.key;
        span = next;
        if (continuesGroup)
            continue;
        m_rows.dateGroupItems.append(VLHistoryDateGroupItem(index, time, query.groupingType, query.drawsGraph,
                                                            m_rows.dateGroupItems.size()));
    }
}
