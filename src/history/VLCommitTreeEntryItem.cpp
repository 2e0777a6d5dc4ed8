/*
 * Titles a tree row with its file name, adding for a submodule the short hash of the commit it is
 * pinned to.
 */
#include "VLCommitTreeEntryItem.h"

#include "VLGitHelpers.h"

VLCommitTreeEntryItem::VLCommitTreeEntryItem(VLGitTreeEntry treeEntry)
    : m_treeEntry(std::move(treeEntry))
{
}

QString VLCommitTreeEntryItem::displayTitle() const
{
    QString title = m_treeEntry.fileName();
    if (m_treeEntry.isSubmoduleFileType())
        title += QStringLiteral(" (@%1)").arg(VLGitHelpers::makeShortObjectHash(m_treeEntry.objectHash().value_or(QString())));
    return title;
}
