#include "VLHistoryItemController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitHistoryManager.h"
#include "VLHistoryItemControllerDelegate.h"
#include "VLHistoryItemLoader.h"

#include <QLocale>

VLHistoryItemController::VLHistoryItemController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
    , m_loader(std::make_unique<VLHistoryItemLoader>(m_repository))
{
}

VLHistoryItemController::~VLHistoryItemController() = default;

const VLHistoryItemLoadingConfiguration& VLHistoryItemController::configuration() const
{
    return m_loader->configuration();
}

void VLHistoryItemController::setConfiguration(const VLHistoryItemLoadingConfiguration& configuration)
{
    m_loader->setConfiguration(configuration);
}

void VLHistoryItemController::reloadItems()
{
    VL_ASSERT_MAIN_THREAD();
    const QString identifier = configuration().identifier();
    const bool isNewQuery = identifier != m_loadedConfigurationIdentifier;
    m_loadedConfigurationIdentifier = identifier;
    const qsizetype count = isNewQuery ? m_pageSize : std::max(m_pageSize, m_items.size());
    m_loader->reloadItems(count, [this](const QList<VLHistoryCommitItem>& items, const ErrorPtr& error) {
        didLoadItems(items, error, true);
    });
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
    const auto row = m_rowsByHash.constFind(commitHash);
    return row == m_rowsByHash.constEnd() ? std::nullopt : std::optional<qsizetype>(*row);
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

void VLHistoryItemController::didLoadItems(const QList<VLHistoryCommitItem>& items, const ErrorPtr& error,
                                           bool isReload)
{
    m_error = error;
    const qsizetype first = isReload ? 0 : m_items.size();
    if (isReload) {
        m_items = items;
        m_rowsByHash.clear();
    } else {
        m_items.append(items);
    }
    for (qsizetype row = first; row < m_items.size(); ++row)
        m_rowsByHash.insert(m_items[row].commit().commitHash(), row);
    // Counting reads the whole history: it waits until the first page is shown.
    if (isReload)
        countCommits();
    if (m_delegate) {
        if (isReload)
            m_delegate->historyItemControllerDidReloadItems(*this);
        else if (!items.isEmpty())
            m_delegate->historyItemControllerDidInsertItems(*this, first, items.size());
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
