/*
 * Each change to a clone's record takes one path here: look the record up in m_context, change it,
 * note it in a changeset, and hand that to saveAndNotify, which saves and then posts the
 * changeset, or rolls back and posts nothing. Progress stays off that path, because updateProgress
 * writes to the m_progress hash and posts a notification of its own without a save. A clone's
 * identifier ties the two together, as the record's uuid and as the hash key.
 * createOrUpdateCloneActivity has to come first for an identifier, since updates and ends for an
 * unknown one are dropped.
 */
#include "VLGitCloneActivityManager.h"

#include "VLGitCloneNotificationManager.h"
#include "VLGitRepository.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLUpdateChangeset.h"

#include "Assert.h"
#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLSecretRedactor.h"

namespace {

const QString UUIDKey = QStringLiteral("uuid");
const QString StatusKey = QStringLiteral("status");

using Activities = QList<std::shared_ptr<VLGitCloneActivity>>;

} // namespace

VLGitCloneActivityManager& VLGitCloneActivityManager::mainManager()
{
    // The main context is remembered weakly, so the manager does not keep a closed one alive. Once
    // it is gone, lock() gives null, which differs from the current context, and a new manager is
    // built even if the new context lies at the old address. The replacement destroys the earlier
    // manager along with its progress, so a reference from an earlier call must not be kept.
    static std::unique_ptr<VLGitCloneActivityManager> manager;
    static std::weak_ptr<ManagedObjectContext> managerMainContext;
    const auto mainContext = ManagedObjectContext::mainContext();
    if (!manager || managerMainContext.lock() != mainContext) {
        manager = std::make_unique<VLGitCloneActivityManager>(mainContext);
        managerMainContext = mainContext;
    }
    return *manager;
}

VLGitCloneActivityManager::VLGitCloneActivityManager(
    const std::shared_ptr<ManagedObjectContext>& storeContext)
    : m_context(ManagedObjectContext::create(ConcurrencyType::MainQueue,
                                             storeContext->persistentStoreCoordinator()))
{
    m_context->setName(QStringLiteral("CloneActivities"));
    // The observer holds the destination weakly too: when that context has gone, a save here is
    // simply not merged anywhere.
    const std::weak_ptr<ManagedObjectContext> weakDestination = storeContext;
    // Passing m_context as the sender limits the observer to this manager's own saves. The token
    // is a member, so the observation belongs to the manager.
    m_mergeObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), m_context.get(),
        [weakDestination](const Notification& notification) {
            if (const auto destination = weakDestination.lock())
                destination->mergeChanges(
                    notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                        .value<ContextDidSaveInfo>());
        });
}

VLGitCloneActivityManager::~VLGitCloneActivityManager() = default;

void VLGitCloneActivityManager::setClock(Clock clock)
{
    // An empty function is replaced and not stored, because calling an empty std::function throws
    // and m_clock is called without a check.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); });
}

qsizetype VLGitCloneActivityManager::cloneActivitiesCount() const
{
    ErrorPtr error;
    // A failed count reads as 0, the same as a store without activities; the error goes no
    // further.
    return m_context->count(FetchRequest(VLGitCloneActivity::entityName()), &error).value_or(0);
}

std::shared_ptr<VLGitCloneActivity>
VLGitCloneActivityManager::cloneActivityWithUUID(const QString& uuid) const
{
    ErrorPtr error;
    // A failed fetch and a fetch without a match both give null, so callers cannot tell them
    // apart.
    const auto found = m_context->fetch<VLGitCloneActivity>(Predicate::equal(UUIDKey, uuid), {}, &error);
    return found && !found->isEmpty() ? found->first() : nullptr;
}

QList<std::shared_ptr<VLGitCloneActivity>> VLGitCloneActivityManager::allCloneActivities() const
{
    ErrorPtr error;
    // The false asks for descending creation dates. A failed fetch gives an empty list.
    return m_context
        ->fetch<VLGitCloneActivity>(Predicate::all(), {{QStringLiteral("creationDate"), false}}, &error)
        .value_or(Activities());
}

QList<std::shared_ptr<VLGitCloneActivity>> VLGitCloneActivityManager::allActiveCloneActivities() const
{
    ErrorPtr error;
    return m_context
        ->fetch<VLGitCloneActivity>(Predicate::equal(StatusKey, int(VLGitCloneActivityStatus::Active)), {},
                                    &error)
        .value_or(Activities());
}

QList<std::shared_ptr<VLGitCloneActivity>>
VLGitCloneActivityManager::allActiveCloneActivitiesForDestinationURL(const QUrl& url) const
{
    Activities matching;
    // The comparison is on encoded text: a folder "my repo" is looked for as "my%20repo". A
    // trailing slash or a different case makes another destination.
    const QString string = url.toString(QUrl::FullyEncoded);
    for (const auto& activity : allActiveCloneActivities())
        if (activity->destinationURLString() == string)
            matching.append(activity);
    return matching;
}

// The identifier decides between a new record and a restart. A restart finds its record and keeps
// the creation date, remote URL, destination and repository of the first run; the fields set after
// the block are written in both cases.
void VLGitCloneActivityManager::createOrUpdateCloneActivity(const VLGitCloneActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(!info.identifier.isEmpty(), "uuid");
    auto activity = cloneActivityWithUUID(info.identifier);
    if (!activity) {
        activity = m_context->insert<VLGitCloneActivity>();
        activity->setUuid(info.identifier);
        activity->setCreationDate(m_clock());
        // Redaction happens before the value reaches the record, so the stored text can differ
        // from the URL that git is given.
        activity->setRemoteURLString(VLSecretRedactor::redactedString(info.remoteURLString));
        activity->setDestinationURL(info.destinationURL);
        ErrorPtr error;
        // The repository is looked up through m_context, the activity's own context, and not
        // through the main one. Without a match the relationship stays unset and the activity is
        // still saved.
        if (const auto repository = VLGitRepository::fetchRepositoryWithFileURL(
                normalizedRepositoryURL(info.destinationURL), *m_context, &error))
            activity->setRepository(repository);
    }
    activity->setScmType(info.scmType);
    activity->setServiceType(info.serviceType);
    // Without an identifier the relationship stays as it was; an unknown one clears it.
    if (!info.serviceIdentifier.isEmpty())
        activity->setService(VLService::fetchServiceWithUUID(info.serviceIdentifier, *m_context, nullptr));
    if (!info.serviceAccountIdentifier.isEmpty())
        activity->setServiceAccount(VLServiceAccount::fetchServiceAccountWithUUID(
            info.serviceAccountIdentifier, *m_context, nullptr));
    activity->setClonesBareRepository(info.clonesBareRepository);
    activity->setInitializesSubmodules(info.initializesSubmodules);
    activity->setStatus(VLGitCloneActivityStatus::Active);
    activity->setUsesLFSClone(info.usesLFSClone);
    activity->setLastModificationDate(m_clock());
    // insert replaces an entry already there, so a restarted clone does not show the value its
    // last run reached.
    m_progress.insert(info.identifier, VLProgress());
    VLUpdateChangeset changeset;
    if (activity->isInserted())
        changeset.addInsertedObject(*activity);
    else
        changeset.addUpdatedObject(*activity);
    saveAndNotify(changeset);
}

void VLGitCloneActivityManager::updateProgress(const VLProgress& progress, const QString& uuid)
{
    VL_ASSERT_MAIN_THREAD();
    // The record is looked up before the hash is touched: operator[] below adds a missing entry,
    // and an unknown identifier would otherwise leave progress that belongs to no record.
    const auto activity = cloneActivityWithUUID(uuid);
    if (!activity)
        return;
    VLProgress& current = m_progress[uuid];
    current.setValue(progress.value());
    current.setOutput(VLSecretRedactor::redactedString(progress.output()));
    VLUpdateChangeset changeset;
    // The record is named as updated though none of its attributes changed; receivers get the
    // numbers from currentProgress.
    changeset.addUpdatedObject(*activity);
    VLGitCloneNotificationManager::postCloneOverallProgressDidUpdateNotification(changeset);
}

void VLGitCloneActivityManager::finishCloneActivity(const QString& uuid, VLGitCloneActivityStatus status,
                                                    const QString& errorMessage, const QString& output)
{
    VL_ASSERT_MAIN_THREAD();
    // Progress goes before the lookup, so it is dropped even when the record has been removed
    // meanwhile. From here on currentProgress answers nullopt for this clone.
    m_progress.remove(uuid);
    const auto activity = cloneActivityWithUUID(uuid);
    if (!activity)
        return;
    activity->setStatus(status);
    // A restarted clone's earlier failure goes: the record tells of this end only.
    activity->setErrorMessage(VLSecretRedactor::redactedString(errorMessage));
    // The final output moves into the record, since the in-memory copy is gone by now.
    activity->setProgressOutput(VLSecretRedactor::redactedString(output));
    activity->setLastModificationDate(m_clock());
    VLUpdateChangeset changeset;
    changeset.addUpdatedObject(*activity);
    saveAndNotify(changeset);
}

void VLGitCloneActivityManager::resetCloneActivitiesWithIDs(const QList<ObjectID>& objectIDs)
{
    VL_ASSERT_MAIN_THREAD();
    VLUpdateChangeset changeset;
    for (const ObjectID& objectID : objectIDs) {
        ErrorPtr error;
        // An identifier whose object cannot be had, or is not a clone activity, gives null and is
        // skipped without stopping the rest. For one active, one finished and one unknown
        // identifier, a single record changes and one save follows.
        const auto activity =
            std::dynamic_pointer_cast<VLGitCloneActivity>(m_context->existingObjectWithID(objectID, &error));
        if (!activity || !activity->isActive())
            continue;
        activity->setStatus(VLGitCloneActivityStatus::Cancelled);
        activity->setLastModificationDate(m_clock());
        changeset.addUpdatedObject(*activity);
    }
    saveAndNotify(changeset);
}

void VLGitCloneActivityManager::removeCloneActivitiesWithIDs(const QList<ObjectID>& objectIDs)
{
    VL_ASSERT_MAIN_THREAD();
    VLUpdateChangeset changeset;
    for (const ObjectID& objectID : objectIDs) {
        ErrorPtr error;
        const auto activity =
            std::dynamic_pointer_cast<VLGitCloneActivity>(m_context->existingObjectWithID(objectID, &error));
        if (!activity)
            continue;
        // The changeset entry and the uuid are taken while the record is still live; the deletion
        // comes last.
        changeset.addDeletedObject(*activity);
        m_progress.remove(activity->uuid());
        m_context->deleteObject(activity);
    }
    saveAndNotify(changeset);
}

void VLGitCloneActivityManager::removeAllCloneActivities()
{
    // The identifiers are gathered first and deleted as one batch, which gives one save and one
    // notification however many records there are.
    QList<ObjectID> objectIDs;
    for (const auto& activity : allCloneActivities())
        objectIDs.append(activity->objectID());
    removeCloneActivitiesWithIDs(objectIDs);
}

void VLGitCloneActivityManager::removeAllFinishedCloneActivities()
{
    QList<ObjectID> objectIDs;
    for (const auto& activity : allCloneActivities())
        if (activity->status() == VLGitCloneActivityStatus::Finished)
            objectIDs.append(activity->objectID());
    removeCloneActivitiesWithIDs(objectIDs);
}

std::optional<VLProgress> VLGitCloneActivityManager::currentProgress(const QString& uuid) const
{
    // A clone that has started but reported nothing yet has an entry and gives an empty
    // VLProgress; nullopt means there is no entry at all.
    const auto found = m_progress.constFind(uuid);
    return found == m_progress.cend() ? std::nullopt : std::optional(*found);
}

void VLGitCloneActivityManager::saveAndNotify(const VLUpdateChangeset& changeset)
{
    // Batches that matched nothing end here, with neither a save nor a notification.
    if (!changeset.hasUpdates())
        return;
    ErrorPtr error;
    if (!m_context->save(&error)) {
        // Without the rollback the refused changes would stay pending and go along with the next
        // save. m_progress is outside the context and is not rolled back.
        m_context->rollback();
        VLLog::write(VLLog::Category::Default, QStringLiteral("Could not save the clone activities: %1")
                                                   .arg(error ? error->debugDescription() : QString()));
        return;
    }
    VLGitCloneNotificationManager::postCloneActivitiesDidUpdateNotification(changeset);
}
