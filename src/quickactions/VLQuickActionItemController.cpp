/*
 * Runs the palette's loaders for a search text and merges their rows into one list, which the
 * delegate is told about. A load starts in reload() or reloadExpensiveLoadersOnly(), gets one
 * background task per loader, and comes back through handlers on the main thread. A task that no
 * longer validates has its rows dropped, which is how a restarted session discards old results.
 * Interim rows are replaced in place until the loader's final rows arrive. For an item whose
 * actions are wanted, the rows are made directly, without loaders.
 */
#include "VLQuickActionItemController.h"

#include "Assert.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionEmptyItem.h"
#include "VLQuickActionItemControllerDelegate.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <algorithm>

namespace {

constexpr char GroupTaskName[] = "kBackgroundTaskGroup";
constexpr char LoadingTaskName[] = "kLoadingBackgroundTask";
// In milliseconds, as the clock counts. While loading, an update goes out only when more than this
// has passed: after one at 1000, rows arriving at 1500 wait and rows arriving at 1501 are
// announced.
constexpr qint64 UpdateInterval = 500;

bool isOnlyTheEmptyRow(const QList<VLQuickActionItemPtr>& items)
{
    return items.size() == 1 && std::dynamic_pointer_cast<VLQuickActionEmptyItem>(items.first());
}

} // namespace

VLQuickActionItemController::VLQuickActionItemController(
    std::shared_ptr<VLQuickActionConfiguration> configuration)
    : m_configuration(std::move(configuration))
    , m_clock([] {
        // One timer serves all controllers that use this default clock. Only differences between
        // readings matter, so its starting point is of no account.
        static QElapsedTimer timer;
        if (!timer.isValid())
            timer.start();
        return timer.elapsed();
    })
    , m_self(std::make_shared<VLQuickActionItemController*>(this))
{
}

// Handlers held by loaders can outlive the controller. They keep a weak pointer to a cell with its
// address, so clearing the cell stops even a handler that has locked it. A loader's delegate is
// cleared only if it is still this controller, since the configuration may be shared and another
// controller may have taken the loader over.
VLQuickActionItemController::~VLQuickActionItemController()
{
    *m_self = nullptr;
    for (const auto& loader : m_configuration->rootLoaders())
        if (loader->delegate() == this)
            loader->setDelegate(nullptr);
}

QList<VLQuickActionObjectItemLoaderPtr> VLQuickActionItemController::loaders() const
{
    return m_configuration->itemLoadersForObject(m_item ? m_item->object() : nullptr);
}

void VLQuickActionItemController::reload(bool includesExpensiveLoaders)
{
    reset();
    cancel();
    if (m_loadsActions && m_item) {
        loadActions();
        return;
    }
    QList<VLQuickActionObjectItemLoaderPtr> chosen = loaders();
    if (!includesExpensiveLoaders)
        chosen.removeIf(
            [](const VLQuickActionObjectItemLoaderPtr& loader) { return loader->hasExpensiveSearch(); });
    runLoaders(chosen);
}

// Neither resets nor cancels, so rows from an earlier reload(false) stay and the expensive loaders
// add to them.
void VLQuickActionItemController::reloadExpensiveLoadersOnly()
{
    QList<VLQuickActionObjectItemLoaderPtr> chosen = loaders();
    chosen.removeIf(
        [](const VLQuickActionObjectItemLoaderPtr& loader) { return !loader->hasExpensiveSearch(); });
    runLoaders(chosen);
}

void VLQuickActionItemController::cancel()
{
    // Restarting makes the tasks of running loads invalid, so their late results are ignored even
    // if a loader can't stop its work.
    m_backgroundSession.restartSession();
    // Interim rows of the stopped loads stay as rows of their own.
    m_interimItems.clear();
    for (const auto& loader : loaders())
        loader->cancel();
}

VLQuickActionObjectItemPtr
VLQuickActionItemController::listedItemForItem(const VLQuickActionObjectItemPtr& item) const
{
    if (!item->object())
        return item;
    for (const auto& loader : m_configuration->rootLoaders())
        if (loader->objectType() == item->object()->type()) {
            // The loader may not have run for this repository yet, and only runLoaders() sets it
            // otherwise.
            loader->setRepository(m_repository);
            return loader->listedItemForItem(item);
        }
    return item;
}

void VLQuickActionItemController::loadActions()
{
    const auto& object = m_item->object();
    Items rows;
    for (const auto& description :
         VLQuickActionObjectManager::sharedManager().actionDescriptionsForObject(object)) {
        if (!m_searchString.isEmpty() &&
            !VLQuickActionSearchRule::textMatches(description->title(), m_searchString))
            continue;
        auto row = std::make_shared<VLQuickActionObjectItem>();
        row->setObject(object);
        row->setActionDescription(description);
        // The row carries over the item's object and data, so an action can be run from the row
        // alone.
        row->setRepresentedObject(m_item->representedObject());
        row->setUserInfo(m_item->userInfo());
        row->setTitle(description->title());
        rows.append(row);
    }
    if (rows.isEmpty())
        rows.append(std::make_shared<VLQuickActionEmptyItem>());
    m_items = rows;
    sendDidUpdate();
}

void VLQuickActionItemController::runLoaders(const QList<VLQuickActionObjectItemLoaderPtr>& chosen)
{
    // With nothing to run, the delegate hears of a reload instead of an update, and no empty row
    // is added.
    if (chosen.isEmpty()) {
        if (m_delegate)
            m_delegate->quickActionItemControllerDidReload(*this);
        return;
    }
    // Keeps the controller loading while synchronous loaders deliver during the start.
    const auto groupTask = VLBackgroundTask::taskWithName(QString::fromLatin1(GroupTaskName));
    m_backgroundSession.addTask(groupTask);
    for (qsizetype index = 0; index < chosen.size(); ++index) {
        const auto& loader = chosen[index];
        const auto task = VLBackgroundTask::taskWithName(QString::fromLatin1(LoadingTaskName));
        m_backgroundSession.addTask(task);
        // The group task goes only after the last loader's own task is in, so there is no gap
        // without a task. If two loaders both deliver at once, the first leaves the group task
        // behind and does not end the load or add an empty row; the second does.
        if (index == chosen.size() - 1)
            m_backgroundSession.removeTask(groupTask);
        loader->setRepository(m_repository);
        loader->setSearchString(m_searchString);
        loader->setItem(m_item);
        loader->setDelegate(this);
        loader->update();
        const std::weak_ptr<VLQuickActionItemController*> weakSelf = m_self;
        // Set before the reload starts, because a loader may show interim rows from within that
        // call. The captured task ties the rows to this run of the loader.
        loader->setInterimItemsHandler([weakSelf, task](const Items& items) {
            const auto self = weakSelf.lock();
            if (!self || !*self)
                return;
            (*self)->setDefaultActionTitles(items);
            (*self)->loaderDidShowInterimItems(items, task);
        });
        loader->reloadWithCompletionHandler([weakSelf, task](const Items& items, const ErrorPtr&) {
            const auto self = weakSelf.lock();
            if (!self || !*self)
                return;
            (*self)->setDefaultActionTitles(items);
            (*self)->loaderDidDeliver(items, task);
        });
    }
}

void VLQuickActionItemController::setDefaultActionTitles(const Items& items) const
{
    // A loader's rows are nearly always of one object: its default action is looked up once per
    // run of rows, not once per row of a long list.
    const VLQuickActionObject* lastObject = nullptr;
    std::optional<QString> defaultActionTitle;
    for (const auto& item : items)
        if (auto* objectItem = dynamic_cast<VLQuickActionObjectItem*>(item.get())) {
            if (objectItem->object().get() != lastObject || !lastObject) {
                lastObject = objectItem->object().get();
                const auto description =
                    m_configuration->defaultActionDescriptionForObject(objectItem->object());
                defaultActionTitle =
                    description ? std::optional<QString>(description->title()) : std::nullopt;
            }
            // Rows whose object has no default get an empty optional, which also clears a title
            // left from before.
            objectItem->setDefaultActionTitle(defaultActionTitle);
        }
}

void VLQuickActionItemController::loaderDidShowInterimItems(const Items& items,
                                                            const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    replaceInterimItems(items, task);
    const qint64 now = m_clock();
    if (m_lastUpdateCall && now - *m_lastUpdateCall > UpdateInterval)
        sendDidUpdate();
}

void VLQuickActionItemController::replaceInterimItems(const Items& items,
                                                      const std::shared_ptr<VLBackgroundTask>& task)
{
    // Must come before the offsets are read: dropping the row sets them to 0, while an offset of 1
    // would point past the emptied list.
    if (!items.isEmpty() && isOnlyTheEmptyRow(m_items))
        dropTheEmptyRow();
    const auto shown = std::find_if(m_interimItems.begin(), m_interimItems.end(),
                                    [&](const InterimItems& interim) { return interim.task == task; });
    // Example: of 5 rows, this loader's 2 start at offset 2 and another's single row is at 4. If 3
    // rows replace the 2, the list becomes rows 0 and 1, the 3 new ones, then the old row 4, and
    // the other offset moves to 5. A loader without an entry starts at the end with a count of 0.
    const qsizetype offset = shown != m_interimItems.end() ? shown->offset : m_items.size();
    const qsizetype count = shown != m_interimItems.end() ? shown->count : 0;
    Items rows;
    rows.reserve(m_items.size() - count + items.size());
    rows.append(m_items.sliced(0, offset));
    rows.append(items);
    rows.append(m_items.sliced(offset + count));
    m_items = std::move(rows);
    // A loader listed after this one whose interim rows start at the same offset (this one had
    // none yet) stands after this one's rows.
    for (auto interim = m_interimItems.begin(); interim != m_interimItems.end(); ++interim)
        if (interim->offset > offset || (interim->offset == offset && shown < interim))
            interim->offset += items.size() - count;
    if (shown != m_interimItems.end())
        shown->count = items.size();
    else
        m_interimItems.append({task, offset, items.size()});
}

void VLQuickActionItemController::dropTheEmptyRow()
{
    m_items.clear();
    // A loader that has shown no interim rows yet stood after the empty row, now gone.
    for (InterimItems& interim : m_interimItems)
        interim.offset = 0;
}

void VLQuickActionItemController::loaderDidDeliver(const Items& items,
                                                   const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    const auto interim = std::find_if(m_interimItems.begin(), m_interimItems.end(),
                                      [&](const InterimItems& shown) { return shown.task == task; });
    // Final rows take the place of the interim ones, even when there are none, which removes them.
    // The entry is then forgotten, so these rows stay put while other loaders' offsets still move
    // around them.
    if (interim != m_interimItems.end()) {
        replaceInterimItems(items, task);
        m_interimItems.removeIf([&](const InterimItems& shown) { return shown.task == task; });
    } else if (!items.isEmpty()) {
        if (isOnlyTheEmptyRow(m_items))
            dropTheEmptyRow();
        m_items.append(items);
    }
    // Removed before isLoading() is asked, or this loader's own task would count as still running
    // and the last delivery would neither add the empty row nor be sure to send an update.
    m_backgroundSession.removeTask(task);
    if (!isLoading() && m_items.isEmpty())
        m_items.append(std::make_shared<VLQuickActionEmptyItem>());
    const qint64 now = m_clock();
    if (!isLoading() || (m_lastUpdateCall && now - *m_lastUpdateCall > UpdateInterval))
        sendDidUpdate();
}

void VLQuickActionItemController::sendDidUpdate()
{
    // Stamped even without a delegate, and before the call, so that rows arriving during the
    // callback are measured against this update.
    m_lastUpdateCall = m_clock();
    if (m_delegate)
        m_delegate->quickActionItemControllerDidUpdate(*this);
}

void VLQuickActionItemController::waitUntilLoaded()
{
    while (isLoading()) {
        QDeadlineTimer deadline(100);
        // Deliveries queued to the main thread need the event loop, so it is run here instead of
        // sleeping. The 100 ms limit one turn, not the whole wait, and other pending events may
        // run inside this call too.
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(deadline.remainingTime()));
    }
}

// Follows the configuration's rule for loaders, so the answer is false for an actual object and,
// for null, depends on there being root loaders.
bool VLQuickActionItemController::quickActionObjectHasSubcontent(
    const std::shared_ptr<VLQuickActionObject>& object)
{
    return !m_configuration->itemLoadersForObject(object).isEmpty();
}
