/*
 * Keeps one record per remote run, found by the run's identifier, and tells listeners of each
 * change. A run is first created or updated as active, then receives throttled progress, and is
 * finished last; progress or an end for an unknown identifier is ignored. Changes to records go
 * through one save step, which notifies only after the store took them, while progress of a
 * running fetch or push stays in memory and has a notification of its own. The throttles, the
 * progress and the errors are hashes under the same identifier, so folding one run into another
 * has to move or drop its entries in them.
 */
#include "VLGitRemoteActivityManager.h"

#include "VLGitNotificationManager.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLLog.h"
#include "VLUpdateChangeset.h"
#include "ZODivPushCommand.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLSecretRedactor.h"

#include <QPointer>
#include <QTimer>

namespace {

const QString UUIDKey = QStringLiteral("uuid");
const QString StatusKey = QStringLiteral("status");

// Gives null for a null ID and also for an object of another class, so callers test only the
// pointer. The lookup's error is dropped.
template <class Record>
std::shared_ptr<Record> recordWithID(ManagedObjectContext& context, const ObjectID& objectID)
{
    if (objectID.isNull())
        return nullptr;
    ErrorPtr error;
    return std::dynamic_pointer_cast<Record>(context.existingObjectWithID(objectID, &error));
}

} // namespace

// Built on the first call, when the main context must already exist: the constructor dereferences
// it.
VLGitRemoteActivityManager& VLGitRemoteActivityManager::sharedManager()
{
    static VLGitRemoteActivityManager manager(ManagedObjectContext::mainContext(), true);
    return manager;
}

VLGitRemoteActivityManager::VLGitRemoteActivityManager(
    const std::shared_ptr<ManagedObjectContext>& storeContext)
    : VLGitRemoteActivityManager(storeContext, false)
{
}

VLGitRemoteActivityManager::VLGitRemoteActivityManager(const std::shared_ptr<ManagedObjectContext>& storeContext,
                                                       bool followsMainStore)
    : m_context(logContextOnStoreOf(*storeContext))
    , m_followsMainStore(followsMainStore)
{
}

// The new context shares the coordinator, so it works on the same store, but its unsaved changes
// are its own.
std::shared_ptr<ManagedObjectContext>
VLGitRemoteActivityManager::logContextOnStoreOf(const ManagedObjectContext& storeContext)
{
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, storeContext.persistentStoreCoordinator());
    context->setName(QStringLiteral("RemoteActivities"));
    return context;
}

// Compares coordinators, not contexts, so a new main context on the same store changes nothing.
// While there is no main context the old log stays in use. Call this each time instead of keeping
// the result, since a later call can replace the context.
const std::shared_ptr<ManagedObjectContext>& VLGitRemoteActivityManager::context() const
{
    // Whoever holds the shared manager (the recorder, the Activity window) keeps it across a store
    // opened anew; the log moves with the main context. The runs of the old store stay in it.
    if (m_followsMainStore)
        if (const auto main = ManagedObjectContext::mainContext();
            main && main->persistentStoreCoordinator() != m_context->persistentStoreCoordinator())
            m_context = logContextOnStoreOf(*main);
    return m_context;
}

VLGitRemoteActivityManager::~VLGitRemoteActivityManager() = default;

// A count that fails reads as 0.
qsizetype VLGitRemoteActivityManager::remoteActivitiesCount() const
{
    ErrorPtr error;
    return context()->count(FetchRequest(VLGitRemoteActivity::entityName()), &error).value_or(0);
}

// A failed fetch gives null just like an unknown identifier.
std::shared_ptr<VLGitRemoteActivity>
VLGitRemoteActivityManager::remoteActivityWithIdentifier(const QString& identifier) const
{
    ErrorPtr error;
    const auto found =
        context()->fetch<VLGitRemoteActivity>(Predicate::equal(UUIDKey, identifier), {}, &error);
    return found && !found->isEmpty() ? found->first() : nullptr;
}

// Sorts by the stored number of the status, so the order of the groups follows the values of the
// enum: renumbering them would reorder the list.
QList<std::shared_ptr<VLGitRemoteActivity>> VLGitRemoteActivityManager::allRemoteActivities() const
{
    ErrorPtr error;
    return context()
        ->fetch<VLGitRemoteActivity>(Predicate::all(),
                                     {{StatusKey, true}, {QStringLiteral("creationDate"), false}}, &error)
        .value_or(QList<std::shared_ptr<VLGitRemoteActivity>>());
}

QList<std::shared_ptr<VLGitRemoteActivity>> VLGitRemoteActivityManager::allActiveRemoteActivities() const
{
    ErrorPtr error;
    return context()
        ->fetch<VLGitRemoteActivity>(Predicate::equal(StatusKey, qint64(VLGitRemoteActivityStatus::Active)),
                                     {}, &error)
        .value_or(QList<std::shared_ptr<VLGitRemoteActivity>>());
}

void VLGitRemoteActivityManager::createOrUpdateRemoteActivityWithRemoteActivityInfo(
    const VLGitRemoteActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    std::shared_ptr<VLGitRemote> remote;
    std::shared_ptr<VLGitRepository> repository;
    // A remote that can no longer be found does not stop the run from being recorded; the record
    // then has neither remote nor repository. A run at a bare URL needs both the URL and a
    // repository ID, or nothing is written.
    if (!info.remoteID.isNull()) {
        remote = recordWithID<VLGitRemote>(*context(), info.remoteID);
        repository = remote ? remote->repository() : nullptr;
    } else {
        if (info.remoteURLString.isEmpty() || info.repositoryID.isNull())
            return;
        repository = recordWithID<VLGitRepository>(*context(), info.repositoryID);
    }
    auto activity = remoteActivityWithIdentifier(info.identifier);
    // An identifier seen before reuses its record and keeps the creation date, from which the
    // expiry is counted.
    if (!activity) {
        activity = context()->insert<VLGitRemoteActivity>();
        activity->setUuid(info.identifier);
        activity->setCreationDate(m_clock());
    }
    activity->setRefSpec(info.refSpec);
    activity->setOperationType(info.type);
    activity->setRemote(remote);
    if (remote)
        activity->setRemoteName(remote->name());
    activity->setRepository(repository);
    // Filled only for a run at a bare URL. An empty URL thus marks a run of a stored remote, which
    // failureRepeatedByRun relies on.
    activity->setRemoteURLString(
        info.remoteID.isNull() ? VLSecretRedactor::redactedString(info.remoteURLString) : QString());
    activity->setStatus(qint64(info.status));
    activity->setUnattended(info.isUnattended);
    activity->setLastModificationDate(m_clock());
    // Starts from fresh progress, so that a reused identifier does not show the meter of its
    // previous run.
    m_progress.insert(info.identifier, VLProgress());
    VLUpdateChangeset changeset;
    if (activity->isInserted())
        changeset.addInsertedObject(*activity);
    else
        changeset.addUpdatedObject(*activity);
    saveAndNotify(changeset, repository ? repository->objectID() : ObjectID());
}

// With updates at 0, 100 and 250 ms, the first is applied at once. The second is held and starts a
// timer for the remaining 200 ms; the third replaces it without a second timer. At 300 ms the
// third is applied.
bool VLGitRemoteActivityManager::updateProgress(const VLProgress& progress, const QString& identifier)
{
    VL_ASSERT_MAIN_THREAD();
    const QDateTime now = m_clock();
    Throttle& throttle = m_throttles[identifier];
    if (throttle.lastAccepted.isValid() &&
        throttle.lastAccepted.msecsTo(now) < ProgressIntervalMilliseconds) {
        throttle.pending = progress;
        if (!throttle.isTrailingScheduled) {
            throttle.isTrailingScheduled = true;
            const qint64 remaining = ProgressIntervalMilliseconds - throttle.lastAccepted.msecsTo(now);
            // The timer takes the identifier and looks the throttle up again, because a reference
            // into a QHash does not survive later inserts and removals.
            QTimer::singleShot(int(remaining), &m_timerContext,
                               [this, identifier] { applyPendingProgress(identifier); });
        }
        return false;
    }
    throttle.lastAccepted = now;
    // A timer that is late may still be waiting. Without this reset it would put older progress
    // over the update applied here.
    throttle.pending.reset();
    applyProgress(progress, identifier);
    return true;
}

void VLGitRemoteActivityManager::applyPendingProgress(const QString& identifier)
{
    // The entry is gone if the run was folded into an earlier row in the meantime.
    const auto found = m_throttles.find(identifier);
    if (found == m_throttles.end())
        return;
    // Cleared even when nothing is pending, or later held updates would never get a timer.
    found->isTrailingScheduled = false;
    if (!found->pending)
        return;
    const VLProgress pending = *found->pending;
    found->pending.reset();
    // The next window starts here. After a trailing update at 300 ms, one that arrives at 400 ms
    // waits until 600 ms.
    found->lastAccepted = m_clock();
    applyProgress(pending, identifier);
}

void VLGitRemoteActivityManager::applyProgress(const VLProgress& progress, const QString& identifier)
{
    // Progress that arrives after the end is ignored, so it cannot replace the final output.
    const auto activity = remoteActivityWithIdentifier(identifier);
    if (!activity || activity->status() != qint64(VLGitRemoteActivityStatus::Active))
        return;
    // A repository removed while its run goes on leaves the activity without anyone to tell.
    const ObjectID repositoryID = repositoryIDOfRecord(*activity);
    if (repositoryID.isNull())
        return;
    // Takes over only the value and the output; the rest of the kept progress, such as its
    // maximum, stays. Nothing is saved here.
    VLProgress& current = m_progress[identifier];
    current.setValue(progress.value());
    current.setOutput(progress.output());
    VLUpdateChangeset changeset;
    changeset.addUpdatedObject(*activity);
    VLGitNotificationManager::sharedManager()
        .postRemoteActivitiesDidUpdateProgressNotificationWithWithRepositoryID(repositoryID, changeset);
}

void VLGitRemoteActivityManager::finishRemoteActivityWithRemoteActivityInfo(
    const VLGitRemoteActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    const auto activity = remoteActivityWithIdentifier(info.identifier);
    if (!activity)
        return;
    // The end replaces any held progress. A timer already running then finds nothing to apply.
    if (auto throttle = m_throttles.find(info.identifier); throttle != m_throttles.end())
        throttle->pending.reset();
    activity->setStatus(qint64(info.status));
    // The error object lives in memory only. Its redacted text and the partly-pushed flag go into
    // the record and so outlast this launch.
    if (info.error) {
        m_errors.insert(info.identifier, info.error);
        activity->setFailureText(VLSecretRedactor::redactedString(
            failureTextOfError(*info.error, info.status == VLGitRemoteActivityStatus::Stopped)));
        activity->setPartlyPushed(isPartlyPushedError(info.error));
    }
    // An empty output keeps what the record and the meter showed last. Any other output fills the
    // meter to its maximum, for a failed run too.
    if (!info.output.isEmpty()) {
        const QString output = VLSecretRedactor::redactedString(info.output);
        VLProgress& current = m_progress[info.identifier];
        current.setValue(current.maxValue());
        current.setOutput(output);
        activity->setProgressOutput(output);
    }
    activity->setFinishedDate(m_clock());
    activity->setLastModificationDate(m_clock());
    // Read now, because the record may be deleted below. The status, error and output are set by
    // this point as well, since the search for a repeated failure compares them.
    const ObjectID repositoryID = repositoryIDOfRecord(*activity);
    VLUpdateChangeset changeset;
    if (const auto repeated = failureRepeatedByRun(*activity)) {
        // The earlier row keeps when the failure began and takes this try's words and time.
        repeated->setRepeatCount(repeated->repeatCount() + 1);
        repeated->setProgressOutput(activity->progressOutput());
        repeated->setFailureText(activity->failureText());
        repeated->setFinishedDate(activity->finishedDate());
        repeated->setLastModificationDate(m_clock());
        // The row that stays has another identifier, so the error and the progress move to it. The
        // throttle is dropped, as the folded run gets no more updates.
        if (const ErrorPtr error = m_errors.take(info.identifier))
            m_errors.insert(repeated->uuid(), error);
        m_progress.insert(repeated->uuid(), m_progress.take(info.identifier));
        m_throttles.remove(info.identifier);
        changeset.addUpdatedObject(*repeated);
        changeset.addDeletedObject(*activity);
        context()->deleteObject(activity);
    } else {
        changeset.addUpdatedObject(*activity);
    }
    saveAndNotify(changeset, repositoryID);
}

// Errors do not outlast the launch, so a row from an earlier one is compared by its stored output.
QString VLGitRemoteActivityManager::failureTextOfRun(const VLGitRemoteActivity& activity) const
{
    // git's own lines may differ from one try to the next (a connect's milliseconds); the error
    // says what failed in Velto's words. A run kept without one has only its output to say it.
    if (const ErrorPtr error = m_errors.value(activity.uuid()))
        return error->localizedDescription() + QLatin1Char('\n') + error->localizedFailureReason();
    return activity.progressOutput();
}

std::shared_ptr<VLGitRemoteActivity>
VLGitRemoteActivityManager::failureRepeatedByRun(const VLGitRemoteActivity& activity) const
{
    // Only an automatic run of a stored remote that has failed can be folded. A stop on conflicts
    // has another status and keeps its own row.
    if (!activity.isUnattended() || activity.status() != qint64(VLGitRemoteActivityStatus::Failed) ||
        !activity.remoteURLString().isEmpty())
        return nullptr;
    const ObjectID repositoryID = repositoryIDOfRecord(activity);
    // The remote's last ended run before this one: a fetch of the user's, or one that went well,
    // ends the series, and the next failure has a row of its own.
    std::shared_ptr<VLGitRemoteActivity> previous;
    // Finds the latest ended run of any kind first and judges it afterwards. If an automatic fetch
    // fails, the user's fetch succeeds and an automatic one fails again, the user's run is found
    // here, and the new failure keeps its row.
    for (const auto& other : allRemoteActivities()) {
        if (other.get() == &activity || other->status() == qint64(VLGitRemoteActivityStatus::Active) ||
            other->remoteName() != activity.remoteName() || repositoryIDOfRecord(*other) != repositoryID ||
            !other->remoteURLString().isEmpty())
            continue;
        if (!previous || other->finishedDate() > previous->finishedDate())
            previous = other;
    }
    if (!previous || !previous->isUnattended() || previous->operationType() != activity.operationType() ||
        previous->refSpec() != activity.refSpec() ||
        previous->status() != qint64(VLGitRemoteActivityStatus::Failed))
        return nullptr;
    const QString failure = failureTextOfRun(activity);
    // Two runs without any text do not count as the same failure, since nothing shows that they
    // are.
    return !failure.isEmpty() && failureTextOfRun(*previous) == failure ? previous : nullptr;
}

// Marks every active record, so it has to run before this launch records a run of its own.
void VLGitRemoteActivityManager::interruptRunsOfAnEarlierLaunch()
{
    VL_ASSERT_MAIN_THREAD();
    VLUpdateChangeset changeset;
    for (const auto& activity : allActiveRemoteActivities()) {
        activity->setStatus(qint64(VLGitRemoteActivityStatus::Cancelled));
        activity->setInterrupted(true);
        activity->setLastModificationDate(m_clock());
        changeset.addUpdatedObject(*activity);
    }
    // The rows may belong to several repositories, hence the null ID.
    saveAndNotify(changeset, ObjectID());
}

// IDs without a record are skipped. The identifier is read for the memory entries before the
// record is deleted. If nothing was found, nothing is saved or posted.
void VLGitRemoteActivityManager::removeRemoteActivitiesWithIDs(const QList<ObjectID>& objectIDs)
{
    VL_ASSERT_MAIN_THREAD();
    VLUpdateChangeset changeset;
    for (const ObjectID& objectID : objectIDs) {
        if (const auto activity = recordWithID<VLGitRemoteActivity>(*context(), objectID)) {
            changeset.addDeletedObject(*activity);
            m_progress.remove(activity->uuid());
            m_errors.remove(activity->uuid());
            context()->deleteObject(activity);
        }
    }
    saveAndNotify(changeset, ObjectID());
}

void VLGitRemoteActivityManager::removeExpiredRemoteActivities()
{
    VL_ASSERT_MAIN_THREAD();
    const QDateTime expiry = m_clock().addDays(-7);
    QList<ObjectID> expired;
    // A record exactly seven days old stays. The creation date counts, so the row of a repeated
    // failure goes seven days after the first one, however recent the last repeat is.
    for (const auto& activity : allRemoteActivities())
        if (activity->creationDate() < expiry)
            expired.append(activity->objectID());
    if (!expired.isEmpty())
        removeRemoteActivitiesWithIDs(expired);
}

void VLGitRemoteActivityManager::startRemovingExpiredRemoteActivities()
{
    removeExpiredRemoteActivities();
    // A second call still cleans up at once but does not connect again, which would run the
    // cleanup twice at each tick.
    if (m_expiryTimer.isActive())
        return;
    QObject::connect(&m_expiryTimer, &QTimer::timeout, &m_timerContext,
                     [this] { removeExpiredRemoteActivities(); });
    m_expiryTimer.start(5 * 60 * 1000);
}

// Stopped runs go too, as anything but Active counts as inactive. A failed fetch removes nothing.
void VLGitRemoteActivityManager::removeAllInactiveRemoteActivities()
{
    VL_ASSERT_MAIN_THREAD();
    ErrorPtr error;
    QList<ObjectID> inactive;
    const auto found = context()->fetch<VLGitRemoteActivity>(
        Predicate::notEqual(StatusKey, qint64(VLGitRemoteActivityStatus::Active)), {}, &error);
    for (const auto& activity : found.value_or(QList<std::shared_ptr<VLGitRemoteActivity>>()))
        inactive.append(activity->objectID());
    removeRemoteActivitiesWithIDs(inactive);
}

// Empty for a run this launch has neither started nor updated, such as a row left from an earlier
// one.
std::optional<VLProgress>
VLGitRemoteActivityManager::currentProgressForRemoteActivity(const QString& identifier) const
{
    const auto found = m_progress.constFind(identifier);
    return found == m_progress.cend() ? std::nullopt : std::optional(*found);
}

ErrorPtr VLGitRemoteActivityManager::errorForRemoteActivity(const QString& identifier) const
{
    return m_errors.value(identifier);
}

bool VLGitRemoteActivityManager::isPartlyPushedRemoteActivity(const QString& identifier) const
{
    const auto activity = remoteActivityWithIdentifier(identifier);
    return activity && activity->isPartlyPushed();
}

// Gives the title, the reason and, if there is one, the suggestion, each on its own line; a stop
// begins with the reason.
QString VLGitRemoteActivityManager::failureTextOfError(const Error& error, bool isStop)
{
    // A stop's title ("Merging Failed") would say it failed: its reason says where it stopped.
    QString text = isStop ? QString() : error.localizedDescription() + QLatin1Char('\n');
    text += error.localizedFailureReason();
    if (const QString suggestion = error.localizedRecoverySuggestion(); !suggestion.isEmpty())
        text += QLatin1Char('\n') + suggestion;
    return text;
}

// The parameter is taken by value because the loop moves it down the chain of underlying errors.
// One level that names pushed refs is enough.
bool VLGitRemoteActivityManager::isPartlyPushedError(ErrorPtr error)
{
    // git's own error, under the one the user reads, names the refs it took before refusing others.
    for (; error; error = error->underlyingError())
        if (!error->userInfo()
                 .value(QString::fromLatin1(ZODivPushPushedRefNamesErrorKey))
                 .toStringList()
                 .isEmpty())
            return true;
    return false;
}

void VLGitRemoteActivityManager::saveAndNotify(const VLUpdateChangeset& changeset,
                                               const ObjectID& repositoryID)
{
    if (!changeset.hasUpdates())
        return;
    ErrorPtr error;
    if (!context()->save(&error)) {
        // Without the rollback the rejected changes would stay in the context and be tried again
        // with the next save. Listeners are not told, as the store has not changed.
        context()->rollback();
        VLLog::write(VLLog::Category::Default, QStringLiteral("Could not save the remote activities: %1")
                                                   .arg(error ? error->debugDescription() : QString()));
        return;
    }
    VLGitNotificationManager::sharedManager().postRemoteActivitiesDidUpdateNotificationWithWithRepositoryID(
        repositoryID, changeset);
}

// Asks the record's own repository first and then its remote's. A null ID means that neither leads
// to one, and applyProgress then gives up.
ObjectID VLGitRemoteActivityManager::repositoryIDOfRecord(const VLGitRemoteActivity& activity)
{
    if (const auto repository = activity.repository())
        return repository->objectID();
    if (const auto remote = activity.remote(); remote && remote->repository())
        return remote->repository()->objectID();
    return ObjectID();
}
