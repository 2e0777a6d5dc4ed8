#include "VLRefLogItemController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "VLBackgroundSession.h"
#include "VLGitRefLogEntryManager.h"

namespace {

constexpr char LoadEntriesTaskName[] = "kBackgroundTaskNameLoadEntries";
constexpr char LoadAdditionalEntriesTaskName[] = "kBackgroundTaskNameLoadAdditionalEntries";

VLRefLogItem placeholder(VLRefLogItem::Kind kind)
{
    VLRefLogItem item;
    item.kind = kind;
    return item;
}

} // namespace

VLRefLogItemController::VLRefLogItemController(std::shared_ptr<VLGitRepository> repository)
    : m_backgroundSession(std::make_shared<VLBackgroundSession>())
{
    setRepository(std::move(repository));
}

VLRefLogItemController::~VLRefLogItemController() = default;

void VLRefLogItemController::setRepository(std::shared_ptr<VLGitRepository> repository)
{
    if (repository == m_repository)
        return;
    m_repository = std::move(repository);
    m_refLogEntryManager =
        m_repository ? VLGitRefLogEntryManager::managerWithRepository(m_repository) : nullptr;
}

bool VLRefLogItemController::isLoading() const
{
    return m_backgroundSession->hasActiveTasks();
}

bool VLRefLogItemController::needsFullReload() const
{
    return m_currentRefName != m_refName || m_currentSearchPattern != m_searchPattern;
}

void VLRefLogItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_repository)
        return;
    // Another ref or search starts from its first page: the rows shown belong to the old one, and a
    // refresh asked for before the first page came must not ask for as many rows as they were.
    if (needsFullReload())
        m_currentOffset = 0;
    cancel();
    Request request;
    // A refresh asks for all rows shown, and at least a page: new entries push the oldest shown down,
    // and asked for no more than were shown, a list shorter than a page lost them with nothing to load.
    request.limit = std::max(m_currentOffset, m_initialEntryLimit);
    m_currentRefName = m_refName;
    m_currentSearchPattern = m_searchPattern;
    if (m_items.isEmpty()) {
        m_items = {placeholder(VLRefLogItem::Kind::Loading)};
        if (m_didFinishLoading)
            m_didFinishLoading();
    }
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadEntriesTaskName));
    m_backgroundSession->addTask(task);
    load(request, task);
}

void VLRefLogItemController::loadAdditionalEntries()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_repository || m_currentOffset == 0 || m_requestedOffsets.contains(m_currentOffset))
        return;
    m_requestedOffsets.insert(m_currentOffset);
    const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadAdditionalEntriesTaskName));
    m_backgroundSession->addTask(task);
    load({m_loadMoreEntriesLimit, m_currentOffset, false}, task);
}

void VLRefLogItemController::cancel()
{
    m_backgroundSession->restartSession();
    m_requestedOffsets.clear();
}

void VLRefLogItemController::reset()
{
    m_items.clear();
    m_currentItems.clear();
    m_currentOffset = 0;
    m_hasAdditionalEntries = false;
}

void VLRefLogItemController::load(const Request& request, const std::shared_ptr<VLBackgroundTask>& task)
{
    const QString fullRefName = m_refName.isEmpty() ? QStringLiteral("HEAD") : m_refName;
    // The session lives as long as this controller, both on the main thread: while it can be
    // reached, so can the controller.
    const std::weak_ptr<VLBackgroundSession> session = m_backgroundSession;
    m_refLogEntryManager->loadRefLogEntriesForRefWithName(
        fullRefName, {request.limit, request.offset, m_searchPattern},
        [this, session, request, task](const std::optional<QList<VLGitRefLogEntry>>& entries,
                                       const ErrorPtr& error) {
            MainQueue::async([this, session, request, task, entries, error] {
                if (session.lock())
                    loadDidFinish(request, task, entries, error);
            });
        });
}

void VLRefLogItemController::loadDidFinish(const Request& request, const std::shared_ptr<VLBackgroundTask>& task,
                                           const std::optional<QList<VLGitRefLogEntry>>& entries,
                                           const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession->validateTask(task))
        return;
    const qsizetype delivered = entries ? entries->size() : 0;
    const unsigned pageLimit = request.replacesRows ? m_initialEntryLimit : m_loadMoreEntriesLimit;
    // A refresh asks for all rows shown at once; a full answer of it means more may follow too.
    m_hasAdditionalEntries = !error && delivered >= qsizetype(std::max(pageLimit, request.limit));
    if (request.replacesRows) {
        m_currentItems.clear();
        m_currentOffset = unsigned(delivered);
    } else {
        if (!m_currentItems.isEmpty() && m_currentItems.last().kind == VLRefLogItem::Kind::Loading)
            m_currentItems.removeLast();
        m_currentOffset += unsigned(delivered);
    }
    if (entries) {
        for (const VLGitRefLogEntry& entry : *entries) {
            VLRefLogItem item;
            item.entry = entry;
            m_currentItems.append(item);
        }
    }
    if (error) {
        VLRefLogItem item = placeholder(VLRefLogItem::Kind::Error);
        // git's reason (a search that is no valid regular expression, say), not only its command.
        const QString reason = error->localizedFailureReason();
        item.errorMessage = reason.isEmpty() ? error->localizedDescription() : reason;
        m_currentItems.append(item);
    } else if (m_hasAdditionalEntries && !m_currentItems.isEmpty()) {
        m_currentItems.append(placeholder(VLRefLogItem::Kind::Loading));
    }
    publishItems();
    m_backgroundSession->removeTask(task);
}

void VLRefLogItemController::publishItems()
{
    m_items = m_currentItems.isEmpty() ? QList<VLRefLogItem>{placeholder(VLRefLogItem::Kind::Empty)} : m_currentItems;
    if (m_didFinishLoading)
        m_didFinishLoading();
}
