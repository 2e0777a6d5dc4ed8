/*
 * Checks, saves and backs up the user profiles. Each change is a function run by an operation in a
 * context of its own, on a serial queue, so that edits do not overlap. The create, update and
 * delete calls that take a handler go through performEdit, which writes the backup after a
 * successful save, then posts the changeset and calls the handler on the main queue. The blocking
 * create and the restore wait for their operation instead and neither write a backup nor post.
 * Backup and restore both need m_backupFilePath to be set.
 */
#include "VLGitUserProfileManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "PropertyList.h"
#include "VLAppErrors.h"
#include "VLCoreDataInitializer.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGitContextManager.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileOperation.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>

namespace {

ErrorPtr validationError(const QString& reason)
{
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                         {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

QString translated(const char* text)
{
    return QCoreApplication::translate("VLGitUserProfileManager", text);
}

// Null when there is no background context; callers test for that and give up in their own way.
std::shared_ptr<ManagedObjectContext> commandContext(const QString& name)
{
    const auto background = VLGitContextManager::sharedManager().backgroundContext();
    return background ? VLCoreDataInitializer::makeCommandContext(background, name) : nullptr;
}

} // namespace

VLGitUserProfileManager::VLGitUserProfileManager()
    : m_queue(QStringLiteral("VLGitUserProfileQueue"), 1)
{
}

VLGitUserProfileManager& VLGitUserProfileManager::sharedManager()
{
    static VLGitUserProfileManager manager;
    return manager;
}

bool VLGitUserProfileManager::validateDescription(const VLGitUserProfileDescription& description,
                                                  ErrorPtr* error)
{
    // Blank fields are caught here first so that the message speaks of a profile; validateIdentity
    // repeats the test for an identity that has no title. Trimming serves the test only and leaves
    // the description as it was.
    if (description.title.trimmed().isEmpty() || description.name.trimmed().isEmpty() ||
        description.email.trimmed().isEmpty()) {
        setError(error,
                 validationError(translated("A user profile needs a title, a name and an e-mail address.")));
        return false;
    }
    // Looks at the untrimmed title, so one that merely ends in a line break is refused although
    // trimming would remove it. The name and e-mail get the same test in validateIdentity.
    if (description.title.contains(QLatin1Char('\n')) || description.title.contains(QLatin1Char('\r'))) {
        setError(error, validationError(translated("A user profile cannot hold a line break.")));
        return false;
    }
    return validateIdentity(description.name, description.email, error);
}

bool VLGitUserProfileManager::validateIdentity(const QString& name, const QString& email, ErrorPtr* error)
{
    // git refuses to commit with an empty ident name or e-mail.
    if (name.trimmed().isEmpty() || email.trimmed().isEmpty()) {
        setError(error, validationError(translated("A Git identity needs a name and an e-mail address.")));
        return false;
    }
    // git drops these from both ends of a name and an e-mail: a name of them alone fails every
    // commit, an e-mail of them alone commits with an empty one.
    const auto isDroppedByGit = [](QChar c) {
        // Code 32 is the space, so the first test covers the space and the control characters
        // below it.
        return c.unicode() <= 32 || QStringLiteral(".,:;<>\"\\'").contains(c);
    };
    for (const QString& value : {name, email}) {
        // "..." is refused because each character would be dropped, while "J." passes because of
        // its letter. all_of is also true for an empty text, but those were turned away above with
        // their own message.
        if (std::all_of(value.cbegin(), value.cend(), isDroppedByGit)) {
            setError(error, validationError(translated(
                                "A name or e-mail address cannot be made of punctuation and spaces alone.")));
            return false;
        }
    }
    for (const QString& value : {name, email}) {
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r'))) {
            setError(error,
                     validationError(translated("A name or e-mail address cannot hold a line break.")));
            return false;
        }
    }
    // git stores an identity as "name <e-mail>", so a bracket inside either part would blur where
    // the e-mail begins and ends. "<>" alone was refused above as punctuation; "Dev <x" gets as
    // far as this test.
    for (const QString& value : {name, email}) {
        if (value.contains(QLatin1Char('<')) || value.contains(QLatin1Char('>'))) {
            setError(error, validationError(translated("Name and e-mail address cannot hold “<” or “>”.")));
            return false;
        }
    }
    return true;
}

QString VLGitUserProfileManager::descriptionTitle(const QString& name, const QString& email,
                                                  const QString& fingerprint)
{
    // Without a fingerprint, the name "Dev" and the e-mail "dev" give "Dev <dev> (No GPG Key)",
    // with the last part translated.
    const QString key = fingerprint.isEmpty() ? translated("No GPG Key")
                                              : VLGPGKeyViewHelper::shortDescriptionOfSigningKey(fingerprint);
    return QStringLiteral("%1 <%2> (%3)").arg(name, email, key);
}

VLGitUserProfileManager::Edit
VLGitUserProfileManager::createEdit(const VLGitUserProfileDescription& description)
{
    // Copies the description, because the edit runs later on the queue. Validation is part of the
    // edit, so a bad description comes back as the operation's error and no profile is made.
    return [description](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* error) {
        if (!validateDescription(description, error))
            return false;
        const auto profile = VLGitUserProfile::gitUserProfileWithTitle(
            description.title.trimmed(), description.name.trimmed(), description.email.trimmed(),
            description.gpgKeyFingerprint, context);
        changeset.addInsertedObject(*profile);
        return true;
    };
}

// Only builds the operation; queueing it is left to the caller. Null means there is no store.
std::shared_ptr<VLGitUserProfileOperation>
VLGitUserProfileManager::makeCreateOperation(const VLGitUserProfileDescription& description)
{
    const auto context = commandContext(QStringLiteral("CreateGitUserProfile"));
    if (!context)
        return nullptr;
    return std::make_shared<VLGitUserProfileOperation>(QStringLiteral("Create Git User Profile"),
                                                       createEdit(description), context);
}

void VLGitUserProfileManager::createGitUserProfile(const VLGitUserProfileDescription& description,
                                                   CompletionHandler completionHandler)
{
    performEdit(QStringLiteral("Create Git User Profile"), createEdit(description),
                std::move(completionHandler));
}

bool VLGitUserProfileManager::createGitUserProfile(const VLGitUserProfileDescription& description,
                                                   ErrorPtr* error)
{
    const auto operation = makeCreateOperation(description);
    if (!operation)
        return false;
    // Queued behind pending edits, so the wait covers those as well.
    m_queue.addOperation(operation);
    operation->waitUntilFinished();
    setError(error, operation->error());
    return !operation->error();
}

void VLGitUserProfileManager::updateGitUserProfile(const ObjectID& profileID,
                                                   const VLGitUserProfileDescription& description,
                                                   CompletionHandler completionHandler)
{
    // Captures the ID and not a profile, as the record has to be looked up in the edit's own
    // context when the edit runs.
    performEdit(
        QStringLiteral("Update Git User Profile"),
        [profileID, description](ManagedObjectContext& context, VLUpdateChangeset& changeset,
                                 ErrorPtr* error) {
            // Comes before the lookup, so a bad description fails even when the profile is already
            // gone.
            if (!validateDescription(description, error))
                return false;
            // A profile deleted meanwhile is no error: there is nothing left to update.
            const auto profile =
                std::dynamic_pointer_cast<VLGitUserProfile>(context.existingObjectWithID(profileID, nullptr));
            if (!profile)
                return true;
            profile->setTitle(description.title.trimmed());
            profile->setName(description.name.trimmed());
            profile->setEmail(description.email.trimmed());
            profile->setGpgKeyFingerprint(description.gpgKeyFingerprint);
            // If nothing changed, the changeset stays empty: performEdit then posts nothing but
            // still calls the handler.
            if (profile->hasChanges())
                changeset.addUpdatedObject(*profile);
            return true;
        },
        std::move(completionHandler));
}

void VLGitUserProfileManager::deleteGitUserProfile(const ObjectID& profileID,
                                                   CompletionHandler completionHandler)
{
    performEdit(
        QStringLiteral("Delete Git User Profile"),
        [profileID](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
            // A profile that is already gone is no error, so deleting it a second time succeeds
            // with an empty changeset.
            if (const auto profile = context.existingObjectWithID(profileID, nullptr)) {
                changeset.addDeletedObject(*profile);
                context.deleteObject(profile);
            }
            return true;
        },
        std::move(completionHandler));
}

// Common path of the edits that report to a handler. The title names both the operation and its
// context.
void VLGitUserProfileManager::performEdit(const QString& title, Edit edit,
                                          CompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    const auto context = commandContext(title);
    if (!context) {
        // The handler is called later from the main queue here too, so callers see the same order
        // with or without a store.
        MainQueue::async([completionHandler = std::move(completionHandler)] {
            if (completionHandler)
                completionHandler(validationError(translated("The user profiles have no store to go into.")));
        });
        return;
    }
    const auto operation = std::make_shared<VLGitUserProfileOperation>(title, std::move(edit), context);
    operation->setCompletionBlock([this, operation, completionHandler = std::move(completionHandler)] {
        ErrorPtr error = operation->error();
        // Copied out of the operation so that the main-queue block below works on values of its
        // own.
        const std::optional<VLUpdateChangeset> changeset = operation->changeset();
        // The change stands even when its backup fails; the backup's error follows it apart.
        ErrorPtr backupError;
        // Runs after the save, so that the backup's fetch finds the change in the store; a failed
        // edit leaves the old backup as it is. With no backup path createBackup sets no error, and
        // the handler gets none.
        if (!error)
            createBackup(&backupError);
        MainQueue::async([error, backupError, changeset, completionHandler] {
            // Posted before the handler runs, so observers have been told of the change by the
            // time the caller goes on.
            if (!error && changeset && changeset->hasUpdates())
                NotificationCenter::defaultCenter().post(
                    QString::fromLatin1(VLGitUserProfilesDidUpdateNotification), nullptr,
                    {{QString::fromLatin1(VLGitUserProfilesNotificationUserInfoChangesetKey),
                      QVariant::fromValue(*changeset)}});
            if (completionHandler)
                completionHandler(error ? error : backupError);
        });
    });
    m_queue.addOperation(operation);
}

bool VLGitUserProfileManager::createBackup(ErrorPtr* error)
{
    // No path means that no backup is kept; this returns false without setting an error.
    if (m_backupFilePath.isEmpty())
        return false;
    const auto context = commandContext(QStringLiteral("BackupGitUserProfiles"));
    if (!context)
        return false;
    QVariantList entries;
    bool fetched = false;
    // The profiles belong to this context, so they are read inside its block and copied into plain
    // maps. The file is written afterwards, from the copies alone.
    context->performAndWait([&] {
        const auto profiles = VLGitUserProfile::fetchAllGitUserProfiles(*context, error);
        // This return leaves only the block. fetched stays false, so a failed fetch does not
        // overwrite a good backup with an empty list.
        if (!profiles)
            return;
        fetched = true;
        for (const auto& profile : *profiles) {
            QVariantMap entry{{QStringLiteral("title"), profile->title()},
                              {QStringLiteral("name"), profile->name()},
                              {QStringLiteral("email"), profile->email()}};
            // The entry is left out for a profile without a key, and descriptionsWithData reads a
            // missing one back as an empty text.
            if (!profile->gpgKeyFingerprint().isEmpty())
                entry.insert(QStringLiteral("gpgKey"), profile->gpgKeyFingerprint());
            entries.append(entry);
        }
    });
    // An empty list is written too, so after the last profile is deleted the backup holds none
    // either.
    return fetched && PropertyList::writeToFile(entries, m_backupFilePath, error);
}

// Nothing is returned only when the data cannot be parsed. Data that parses but has another shape
// gives an empty list, which restores no profile and is not a failure.
std::optional<QList<VLGitUserProfileDescription>>
VLGitUserProfileManager::descriptionsWithData(const QByteArray& data, ErrorPtr* error)
{
    const std::optional<QVariant> list = PropertyList::deserialize(data, error);
    if (!list)
        return std::nullopt;
    QList<VLGitUserProfileDescription> descriptions;
    if (list->typeId() != QMetaType::QVariantList)
        return descriptions;
    for (const QVariant& entry : list->toList()) {
        // One foreign element makes the whole file suspect: nothing of it is restored.
        if (entry.typeId() != QMetaType::QVariantMap)
            return QList<VLGitUserProfileDescription>();
        const QVariantMap values = entry.toMap();
        // A missing key gives an empty text here. An entry without a title is therefore still
        // listed, and restoreBackup leaves it out when it validates the description.
        descriptions.append({values.value(QStringLiteral("title")).toString(),
                             values.value(QStringLiteral("name")).toString(),
                             values.value(QStringLiteral("email")).toString(),
                             values.value(QStringLiteral("gpgKey")).toString()});
    }
    return descriptions;
}

// Returns the number of profiles made, with 0 when there is nothing to restore and no value when
// the restore failed.
std::optional<int> VLGitUserProfileManager::restoreBackup(ErrorPtr* error)
{
    if (m_backupFilePath.isEmpty())
        return 0;
    QFile file(m_backupFilePath);
    // A file that does not exist yet is the ordinary case before the first backup, so it is not an
    // error.
    if (!file.exists())
        return 0;
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, validationError(file.errorString()));
        return std::nullopt;
    }
    const auto descriptions = descriptionsWithData(file.readAll(), error);
    const auto context = commandContext(QStringLiteral("RestoreGitUserProfiles"));
    if (!descriptions || !context)
        return std::nullopt;
    // Counted inside the edit and read after waitUntilFinished. That wait also keeps the locals
    // which the edit holds by reference alive while it runs.
    int restored = 0;
    const auto operation = std::make_shared<VLGitUserProfileOperation>(
        QStringLiteral("Restore Git User Profiles"),
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr*) {
            for (const auto& description : *descriptions) {
                // One invalid entry does not stop the others: of three entries with one blank
                // e-mail, two are restored and the result is 2.
                if (!validateDescription(description, nullptr))
                    continue;
                // Makes a new profile for each valid entry without looking for one that is already
                // there, so a restore adds to the store and replaces nothing.
                const auto profile = VLGitUserProfile::gitUserProfileWithTitle(
                    description.title, description.name, description.email, description.gpgKeyFingerprint,
                    context);
                changeset.addInsertedObject(*profile);
                ++restored;
            }
            return true;
        },
        context);
    m_queue.addOperation(operation);
    operation->waitUntilFinished();
    // The count is dropped on an error, because the profiles it counted were not saved.
    if (operation->error()) {
        setError(error, operation->error());
        return std::nullopt;
    }
    return restored;
}
