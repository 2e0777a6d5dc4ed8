/*
 * Reads git's effective global configuration and copies the identity and signing keys into the
 * user and GPG configuration records of its own context. execute reads first and stops before
 * touching a record if that fails. It then finds or makes both records inside one saved edit,
 * updates them and lists those that changed, and from that changeset the caller learns whether to
 * tell anyone.
 */
#include "VLGitReloadGlobalConfigOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitGPGConfig.h"
#include "VLGitUpdateRepositoryOperation.h"
#include "VLGitUser.h"
#include "ZODivConfig.h"

namespace {

std::optional<ObjectID> objectIDOf(const std::shared_ptr<ManagedObject>& record)
{
    return record ? std::optional<ObjectID>(record->objectID()) : std::nullopt;
}

// The record of the ID, else the one without a repository, else a new one.
template <class Record, class Fetch, class Create>
std::shared_ptr<Record> resolveRecord(ManagedObjectContext& context, const std::optional<ObjectID>& id,
                                      Fetch fetchGlobal, Create create)
{
    // An ID whose record is gone, or is of another class, gives null from the cast and falls
    // through to the fetch.
    if (id) {
        if (auto record = std::dynamic_pointer_cast<Record>(context.existingObjectWithID(*id, nullptr)))
            return record;
    }
    // Fetched before creating, so that a run made without an ID does not add a second global
    // record beside an existing one.
    if (auto record = fetchGlobal(context, nullptr))
        return record;
    return create(context);
}

// A key written without "=" is a boolean, not a text.
std::optional<QString> textValue(const QVariantMap& values, const char* key)
{
    // A missing key gives an invalid QVariant, which fails the type test just as a boolean does.
    // An empty text that is not null still counts as a value.
    const QVariant value = values.value(QString::fromLatin1(key));
    if (value.typeId() != QMetaType::QString || value.toString().isNull())
        return std::nullopt;
    return value.toString();
}

void addChangedRecord(VLUpdateChangeset& changeset, const std::shared_ptr<ManagedObject>& record)
{
    // Tested first because a new record can have changes too and must be listed as inserted. An
    // unchanged record is not listed, which leaves the changeset without updates.
    if (record->isInserted())
        changeset.addInsertedObject(*record);
    else if (record->hasChanges())
        changeset.addUpdatedObject(*record);
}

} // namespace

VLGitReloadGlobalConfigOperation::VLGitReloadGlobalConfigOperation(
    std::optional<ObjectID> userID, std::optional<ObjectID> gpgConfigID,
    std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : VLGitOperation(std::move(managedObjectContext))
    , m_userID(std::move(userID))
    , m_gpgConfigID(std::move(gpgConfigID))
{
}

// Takes the IDs while the caller's thread still has the records at hand; the operation keeps no
// record of another context.
VLGitReloadGlobalConfigOperation::VLGitReloadGlobalConfigOperation(
    const std::shared_ptr<VLGitUser>& user, const std::shared_ptr<VLGitGPGConfig>& gpgConfig,
    std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : VLGitReloadGlobalConfigOperation(objectIDOf(user), objectIDOf(gpgConfig),
                                       std::move(managedObjectContext))
{
}

QString VLGitReloadGlobalConfigOperation::title() const
{
    return QStringLiteral("Reload Global Config");
}

void VLGitReloadGlobalConfigOperation::updateUserWithGitConfigValues(VLGitUser& user,
                                                                     const QVariantMap& values)
{
    // A half-configured identity keeps the last whole one; setValue writes only what differs.
    const std::optional<QString> name = textValue(values, "user.name");
    const std::optional<QString> email = textValue(values, "user.email");
    if (name && email) {
        user.setName(*name);
        user.setEmail(*email);
    }
    // Handled apart from the pair above: the key follows the configuration even when the name and
    // e-mail are left as they were.
    const std::optional<QString> key = textValue(values, "user.signingkey");
    user.setValue(QStringLiteral("gpgKeyFingerprint"), key ? QVariant(*key) : QVariant());
}

void VLGitReloadGlobalConfigOperation::execute()
{
    ErrorPtr error;
    const auto allValues = ZODivConfig::globalConfig().allEffectiveConfigValues(&error);
    if (!allValues) {
        // Leaves before the records are resolved, so an unreadable configuration cannot clear the
        // stored signing key.
        finishWithError(error);
        return;
    }
    // The filter's process or smudge command is what fills the files in as git checks them out.
    m_filtersLFSFiles = allValues->contains(QStringLiteral("filter.lfs.process")) ||
                        allValues->contains(QStringLiteral("filter.lfs.smudge"));
    const QVariantMap values = VLGitUpdateRepositoryOperation::gitConfigValues(*allValues);
    const bool saved = saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
            return updateRecordsWithGitConfigValues(context, values, changeset);
        },
        &error);
    // A cancelled run also ends without a save but is not given an error, so users of the result
    // must ask isCancelled as well.
    if (!saved && !isCancelled())
        finishWithError(error);
}

bool VLGitReloadGlobalConfigOperation::updateRecordsWithGitConfigValues(ManagedObjectContext& context,
                                                                        const QVariantMap& values,
                                                                        VLUpdateChangeset& changeset)
{
    const auto user = resolveRecord<VLGitUser>(context, m_userID, &VLGitUser::fetchGlobalUserWith,
                                               &VLGitUser::gitUserWithManagedObjectContext);
    updateUserWithGitConfigValues(*user, values);
    const auto gpgConfig =
        resolveRecord<VLGitGPGConfig>(context, m_gpgConfigID, &VLGitGPGConfig::fetchGlobalGPGConfigWith,
                                      &VLGitGPGConfig::createWithManagedObjectContext);
    gpgConfig->updateWithGitConfigValues(values);
    // Listed only after the values are set, since addChangedRecord looks at the state of the
    // record at that moment.
    addChangedRecord(changeset, gpgConfig);
    addChangedRecord(changeset, user);
    return true;
}
