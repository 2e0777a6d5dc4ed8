/*
 * Brings the stored refspec records of one type in line with the texts git read, working on a
 * snapshot of the records taken at the start of update(). Inserts and deletes go to the remote's
 * managed object context and, alongside, into the changeset, which is complete once update()
 * returns. The ZODivRemote is held by reference, so it must outlive the updater.
 */
#include "VLGitRemoteRefSpecsUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"

#include <QSet>

VLGitRemoteRefSpecsUpdater::VLGitRemoteRefSpecsUpdater(std::shared_ptr<VLGitRemote> remote,
                                                       const ZODivRemote& gitRemote, VLGitRefSpecType type)
    : m_remote(std::move(remote))
    , m_gitRemote(gitRemote)
    , m_type(type)
{
}

const QStringList& VLGitRemoteRefSpecsUpdater::gitRefSpecs(const ZODivRemote& gitRemote,
                                                           VLGitRefSpecType type)
{
    switch (type) {
    case VLGitRefSpecType::Fetch:
        return gitRemote.fetchRefSpecs;
    case VLGitRefSpecType::Push:
        return gitRemote.pushRefSpecs;
    case VLGitRefSpecType::SVNFetch:
        return gitRemote.SVNTrunkRefSpecs;
    case VLGitRefSpecType::SVNBranches:
        return gitRemote.SVNBranchRefSpecs;
    case VLGitRefSpecType::SVNTags:
        break;
    }
    // SVNTags breaks out to here, so the function returns a list on every path.
    return gitRemote.SVNTagRefSpecs;
}

void VLGitRemoteRefSpecsUpdater::update()
{
    ManagedObjectContext& context = *m_remote->managedObjectContext();
    const QList<std::shared_ptr<VLGitRefSpec>> records = m_remote->refSpecs(m_type);
    const QStringList& gitTexts = gitRefSpecs(m_gitRemote, m_type);
    const QSet<QString> listed(gitTexts.cbegin(), gitTexts.cend());
    // With stored positions 0, 1 and 4, new texts get 5 and 6: gaps stay, and positions freed by
    // the deletions below are not reused.
    qint64 nextPosition = records.isEmpty() ? 0 : records.last()->position() + 1;
    QSet<QString> recorded;
    for (const auto& record : records)
        recorded.insert(record->stringValue());
    for (const QString& text : gitTexts) {
        if (recorded.contains(text))
            continue;
        const auto refSpec = context.insert<VLGitRefSpec>();
        refSpec->setValuesFromRefSpecString(text);
        refSpec->setPosition(nextPosition++);
        refSpec->setToOne(VLGitRefSpec::remoteKey(m_type), m_remote);
        m_changeset.addInsertedObject(*refSpec);
        // A text git lists twice gets one record, as its second occurrence is found here.
        recorded.insert(text);
    }
    for (const auto& record : records) {
        if (listed.contains(record->stringValue()))
            continue;
        m_changeset.addDeletedObject(*record);
        context.deleteObject(record);
    }
}
