/*
 * Carries one fetched repository into its record in two stages: the adapter is read into plain
 * FetchedValues, which are then either compared with an existing record or used to fill a new one.
 * An update goes field by field through small helpers that differ in what they take for a missing
 * value. A new record gets its values as one list of keys and values, followed by its owner. The
 * two ways have to stay in step, so a new field belongs in the reading, the update and the
 * creation alike.
 */
#include "VLServiceRepositoryUpdater.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"

#include <array>

// Takes each value as the adapter gives it, missing ones included. Which of them count is decided
// later, when they are written.
VLServiceRepositoryUpdater::FetchedValues
VLServiceRepositoryUpdater::fetchedValues(const VLServiceRepositoryAdapter& fetched)
{
    FetchedValues values;
    values.parentRepositoryID = fetched.serviceRepositoryParentRepositoryID();
    values.name = fetched.serviceRepositoryName();
    values.title = fetched.serviceRepositoryTitle();
    // Compared in the spelling the record stores: reading the stored text back into a URL for
    // every fetched repository cost more than the rest of its merge.
    values.cloneURLString = fetched.serviceRepositoryCloneURLString();
    values.webURLString = fetched.serviceRepositoryWebURLString();
    values.sshURLString = fetched.serviceRepositorySSHURL();
    values.userDescription = fetched.serviceRepositoryDescription();
    values.creationDate = fetched.serviceRepositoryCreationDate();
    values.lastCommitDate = fetched.serviceRepositoryLastCommitDate();
    values.updatedDate = fetched.serviceRepositoryUpdatedDate();
    values.isForked = fetched.isServiceRepositoryForked();
    values.forkURL = fetched.serviceRepositoryForkURL();
    values.accessType = fetched.serviceRepositoryAccessType();
    values.SCMType = fetched.serviceRepositorySCMType();
    values.forks = fetched.serviceRepositoryForks();
    values.watchers = fetched.serviceRepositoryWatchers();
    return values;
}

// Both stages in one call, for a caller that does not need to read the values ahead of the record.
void VLServiceRepositoryUpdater::updateServiceRepository(VLServiceRepository& repository,
                                                         const VLServiceRepositoryAdapter& fetched)
{
    updateServiceRepository(repository, fetchedValues(fetched));
}

void VLServiceRepositoryUpdater::updateServiceRepository(VLServiceRepository& repository,
                                                         const FetchedValues& fetched)
{
    // Null and empty differ here: a null text is missing and leaves the stored one, while an empty
    // one is a value and replaces it. With "Old" stored, null keeps "Old" and "" clears it.
    // QString compares null and empty as equal, so "" over a null text writes nothing.
    const auto text = [](const QString& value, const QString& stored, auto set) {
        if (!value.isNull() && value != stored)
            set(value);
    };
    auto& r = repository;
    // For these URLs an empty text is missing too, so it never clears a stored one. They go by key
    // because the comparison is made on the stored text and not on a URL.
    const auto url = [&r](const QString& value, const QString& key) {
        if (!value.isEmpty() && value != r.stringValue(key))
            r.setValue(key, value);
    };
    // An invalid date is missing. QDateTime compares points in time, so the same moment given in
    // another time zone is not written again.
    const auto date = [](const QDateTime& value, const QDateTime& stored, auto set) {
        if (value.isValid() && value != stored)
            set(value);
    };
    text(fetched.parentRepositoryID, r.parentRepositoryID(),
         [&](const QString& v) { r.setParentRepositoryID(v); });
    text(fetched.name, r.name(), [&](const QString& v) { r.setName(v); });
    text(fetched.title, r.title(), [&](const QString& v) { r.setTitle(v); });
    url(fetched.cloneURLString, QStringLiteral("cloneURLString"));
    url(fetched.webURLString, QStringLiteral("webURLString"));
    text(fetched.sshURLString, r.sshURLString(), [&](const QString& v) { r.setSshURLString(v); });
    text(fetched.userDescription, r.userDescription(), [&](const QString& v) { r.setUserDescription(v); });
    date(fetched.creationDate, r.creationDate(), [&](const QDateTime& v) { r.setCreationDate(v); });
    date(fetched.lastCommitDate, r.lastCommitDate(), [&](const QDateTime& v) { r.setLastCommitDate(v); });
    date(fetched.updatedDate, r.updatedDate(), [&](const QDateTime& v) { r.setUpdatedDate(v); });
    // Read before written: a write of an equal value costs more than the read.
    const auto follow = [](const auto& value, const auto& stored, auto set) {
        if (value != stored)
            set(value);
    };
    // These types have no missing value, so defaults in FetchedValues are written as well: with 5
    // forks stored and 0 fetched, the record ends at 0.
    follow(fetched.isForked, r.isForked(), [&](bool v) { r.setForked(v); });
    // The stored side decides: once an origin is recorded, a different fetched one is not even
    // compared.
    if (!fetched.forkURL.isEmpty() && r.stringValue(QStringLiteral("forkURLString")).isEmpty())
        r.setForkURL(fetched.forkURL);
    follow(fetched.accessType, r.accessType(), [&](VLServiceRepositoryAccessType v) { r.setAccessType(v); });
    follow(fetched.SCMType, r.SCMType(), [&](VLServiceRepositorySCMType v) { r.setSCMType(v); });
    follow(fetched.forks, r.forks(), [&](qint64 v) { r.setForks(v); });
    follow(fetched.watchers, r.watchers(), [&](qint64 v) { r.setWatchers(v); });
}

// The record is created in the owner's own context, so the owner has to belong to one. The
// repository's ID is a separate parameter, because FetchedValues holds only the parent's.
std::shared_ptr<VLServiceRepository>
VLServiceRepositoryUpdater::newServiceRepository(const std::shared_ptr<VLServiceAccount>& owner,
                                                 const QString& repositoryID, const FetchedValues& fetched)
{
    VL_PARAMETER_ASSERT(owner && owner->managedObjectContext(), "owner");
    // The name is added below without a test for empty, unlike the other texts, so it is required
    // here.
    VL_PARAMETER_ASSERT(!fetched.name.isEmpty(), "fetched");
    // The rules of updateServiceRepository over a record that holds nothing yet: a text or date
    // the service leaves out (or empty) is no value, numbers and flags are taken as they are. On
    // the stack: a list on the heap for each of a thousand records costs as much as its values.
    std::array<std::pair<QString, QVariant>, 17> values;
    // Both the number of filled slots and the next free index. The array has one slot for each of
    // the 17 possible keys, and add does not check the bound, so another key needs a larger array.
    std::size_t count = 0;
    const auto add = [&](const QString& key, QVariant value) { values[count++] = {key, std::move(value)}; };
    const auto text = [&](const QString& key, const QString& value) {
        if (!value.isEmpty())
            add(key, value);
    };
    const auto date = [&](const QString& key, const QDateTime& value) {
        if (value.isValid())
            add(key, value);
    };
    add(QStringLiteral("name"), fetched.name);
    add(QStringLiteral("repositoryID"), repositoryID);
    text(QStringLiteral("parentRepositoryID"), fetched.parentRepositoryID);
    text(QStringLiteral("title"), fetched.title);
    text(QStringLiteral("cloneURLString"), fetched.cloneURLString);
    text(QStringLiteral("webURLString"), fetched.webURLString);
    text(QStringLiteral("sshURLString"), fetched.sshURLString);
    text(QStringLiteral("userDescription"), fetched.userDescription);
    date(QStringLiteral("creationDate"), fetched.creationDate);
    date(QStringLiteral("lastCommitDate"), fetched.lastCommitDate);
    date(QStringLiteral("updatedDate"), fetched.updatedDate);
    add(QStringLiteral("forked"), fetched.isForked);
    // Stored as percent-encoded text, so a space in the path becomes %20.
    if (!fetched.forkURL.isEmpty())
        add(QStringLiteral("forkURLString"), fetched.forkURL.toString(QUrl::FullyEncoded));
    // In the store's own integer type, which needs no conversion.
    add(QStringLiteral("accessType"), qint64(fetched.accessType));
    add(QStringLiteral("scmType"), qint64(fetched.SCMType));
    add(QStringLiteral("forks"), fetched.forks);
    add(QStringLiteral("watchers"), fetched.watchers);
    // Only the filled slots are passed. A repository without optional texts, dates and fork origin
    // fills 7: name, ID, forked flag, access type, SCM type, forks and watchers. The span views
    // the local array, so it is valid only during this call.
    auto repository = owner->managedObjectContext()->insert<VLServiceRepository>(
        std::span<const std::pair<QString, QVariant>>(values.data(), count));
    // The owner is a relation and not one of the plain values, so it is set on the inserted
    // record.
    repository->setAccount(owner);
    return repository;
}
