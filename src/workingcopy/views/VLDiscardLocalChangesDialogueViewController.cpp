/*
 * Builds the question asked before discarding changes and keeps the entries it is about. The
 * constructor sets the fixed texts, and setWorkingTreeEntries() stores a list and words the
 * question for it. The wording comes from messageTextForEntries(), which names a single entry or
 * gives a count.
 */
#include "VLDiscardLocalChangesDialogueViewController.h"

#include "VLSingleLineText.h"

#include <QSet>

VLDiscardLocalChangesDialogueViewController::VLDiscardLocalChangesDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(tr("Discard Local Changes"));
    setSubmitButtonTitle(tr("Discard Changes"));
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(false);
    setHelpPath(QStringLiteral("working-copy/undo-changes/mac"));
    // Until entries are set the text is that of an empty list, which counts 0 files.
    setMessageText(messageTextForEntries({}));
}

void VLDiscardLocalChangesDialogueViewController::setWorkingTreeEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    m_workingTreeEntries = entries;
    setMessageText(messageTextForEntries(entries));
}

QString VLDiscardLocalChangesDialogueViewController::messageTextForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    // A folder chosen together with rows inside it (all of a tree, say) is no change of its own:
    // it would count among the files.
    const auto pathOf = [](const VLGitWorkingTreeEntry& entry) {
        // Trailing slashes go first: a folder given as "src/" would otherwise not equal the "src"
        // cut from "src/a.txt".
        QString path = entry.path();
        while (path.endsWith(u'/'))
            path.chop(1);
        return path;
    };
    // Collects the ancestors of each entry: "a/b/c.txt" adds "a/b" and then "a". The test for > 0
    // ends the walk at the top level and keeps an empty path out.
    QSet<QString> foldersOfEntries;
    for (const VLGitWorkingTreeEntry& entry : entries)
        for (QString folder = pathOf(entry); folder.lastIndexOf(u'/') > 0;)
            foldersOfEntries.insert(folder = folder.left(folder.lastIndexOf(u'/')));
    QList<VLGitWorkingTreeEntry> counted;
    bool isFoldersCounted = false;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        if (entry.isDirectory() && foldersOfEntries.contains(pathOf(entry)))
            continue;
        // A folder gets here when no chosen entry lies inside it. One such folder is enough to say
        // "items" instead of "files".
        isFoldersCounted = isFoldersCounted || entry.isDirectory();
        counted.append(entry);
    }
    // Edit ▸ Undo Discard Changes puts the uncommitted changes back, so the question does not call
    // them lost.
    if (counted.size() == 1)
        return tr("Do you really want to revert “%1” to its last committed state?")
            .arg(VLSingleLineText::fromText(counted.first().fileName()));
    if (isFoldersCounted)
        return tr("Do you really want to revert %1 items to their last committed state?").arg(counted.size());
    return tr("Do you really want to revert %1 files to their last committed state?").arg(counted.size());
}
