/*
 * Reloads one kind of ref from git and saves only what the comparison with the kept listing asks
 * for. execute loads through the subclass, compares, updates the records inside a repository edit
 * and then keeps or drops the listing. Without a kept listing the comparison is skipped and the
 * subclass updates every record.
 */
#include "VLGitUpdateKeptRefsOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitKeptRefListing.h"
#include "VLGitKeptRefListings.h"

VLGitUpdateKeptRefsOperation::VLGitUpdateKeptRefsOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitRepositoryOperationTraits traits,
    QString refKind)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository, std::move(traits))
    , m_refKind(std::move(refKind))
{
}

void VLGitUpdateKeptRefsOperation::execute()
{
    const QDateTime executionDate = QDateTime::currentDateTime();
    // Taken before git lists: a write of the records from now on keeps nothing of this reload.
    const quint64 generation = m_keptListing ? m_keptListing->generation() : 0;
    beginDetailedProgressStep(QStringLiteral("Loading %1").arg(m_refKind));
    ErrorPtr error;
    // An empty optional is a failure, while a count of 0 is a valid result and goes on to the
    // update.
    const std::optional<qsizetype> refCount = loadGitRefs(&error);
    endDetailedProgressStep();
    if (!refCount) {
        finishWithError(error);
        return;
    }
    appendProgressOutput(QStringLiteral("Loaded %1 Git %2").arg(*refCount).arg(m_refKind));

    QByteArray listing;
    std::optional<QSet<QString>> changedRefNames;
    if (m_keptListing) {
        listing = keptListingOfGitRefs();
        // Three outcomes: no set means every record is updated, an empty set means nothing
        // differs, and a filled set such as {"refs/tags/a"} limits the update to those names.
        changedRefNames = m_keptListing->changedRefNames(listing);
        // Ends before the edit, so no record is read or written, and reports success with an empty
        // changeset. This also means updateRecords never receives an empty set.
        if (changedRefNames && changedRefNames->isEmpty()) {
            QString kind = m_refKind;
            // Turns "tags" into "Tags" for the message, which requires a ref kind that is not
            // empty.
            kind[0] = kind[0].toUpper();
            appendProgressOutput(QStringLiteral("%1 unchanged").arg(kind));
            setChangeset({});
            finishRecordsUpdate(executionDate, nullptr);
            return;
        }
    }

    beginDetailedProgressStep(QStringLiteral("\nAccessing Managed Object Context"));
    error = saveRepositoryEdit([&](const std::shared_ptr<VLGitRepository>& repository, ManagedObjectContext&,
                                   VLUpdateChangeset& changeset, ErrorPtr* editError) {
        beginDetailedProgressStep(QStringLiteral("Updating %1").arg(m_refKind));
        const bool updated = updateRecords(repository, changedRefNames, changeset, editError);
        endDetailedProgressStep();
        return updated;
    });

    // After a failed save the records cannot be taken to match the new listing, so the kept one is
    // dropped. On success the listing is stored with the generation read before git was asked,
    // which lets a write made in between be noticed.
    if (m_keptListing) {
        if (error)
            m_keptListing->drop();
        else
            m_keptListing->keep(std::move(listing), generation);
    }
    finishRecordsUpdate(executionDate, error);
}

// The scope is a named local so that it lasts through the base class's save; an unnamed temporary
// would end before the save began.
bool VLGitUpdateKeptRefsOperation::saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    // This save writes what the listing says: it leaves the kept listings in place.
    const VLGitKeptRefListings::ReloadSaveScope scope;
    return VLGitRepositoryOperation::saveManagedObjectContext(context, error);
}
