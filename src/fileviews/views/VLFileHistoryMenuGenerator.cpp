/*
 * Builds the menu for one file at one commit and decides which items are enabled. Most items carry
 * their command as the object name and their arguments as a payload, and are sent along the
 * responder chain from the window when triggered. Show Commit instead calls a handler. The object
 * names also drive validation, so they must match the names listed here.
 */
#include "VLFileHistoryMenuGenerator.h"

#include "KDResponderChain.h"
#include "VLGitCommitHelpers.h"
#include "VLMenuItem.h"

#include <QPointer>
#include <algorithm>
#include <iterator>

namespace {
const char ShowCommitAction[] = "showCommitForRevision:";
// The items that act on the file where it is read.
const char* const FileActions[] = {
    "rawFileAtRevision:", "blameAtRevision:", "resetFilesToRevision:", "exportFilesAtRevision:"};

bool isFileAction(const QString& name)
{
    return std::any_of(std::begin(FileActions), std::end(FileActions),
                       [&name](const char* action) { return name == QLatin1String(action); });
}
} // namespace

VLFileHistoryMenuGenerator::VLFileHistoryMenuGenerator(QWidget* window)
    : m_window(window)
{
}

// File commands stay disabled until the file's revision is known, and the chain is not even asked
// about them before that. The other commands depend on the chain alone.
void VLFileHistoryMenuGenerator::validateMenuItems()
{
    for (QAction* item : menuItems()) {
        // Show Commit runs through its handler, so the chain's answer would not apply to it.
        if (item->isSeparator() || item->objectName() == QLatin1String(ShowCommitAction))
            continue;
        item->setEnabled((m_isFileRevisionKnown || !isFileAction(item->objectName())) &&
                         KDResponderChain::validateItem(item, m_window));
    }
}

QAction* VLFileHistoryMenuGenerator::addCommand(const QString& title, const char* action,
                                                const QVariant& representedObject)
{
    // The lambda holds a guarded pointer, which turns null if the window is destroyed before the
    // item is triggered.
    const QPointer<QWidget> window = m_window;
    QAction* item = addMenuItemWithTitle(
        title,
        [window](QAction* sender) { KDResponderChain::sendAction(sender->objectName(), sender, window); },
        representedObject);
    item->setObjectName(QString::fromLatin1(action));
    return item;
}

void VLFileHistoryMenuGenerator::makeMenuItems()
{
    if (m_revision.isEmpty() || m_filePath.isEmpty())
        return;
    const QString shortRevision = VLGitCommitHelpers::shortRevisionFromRevision(m_revision);
    // If b2 deleted the file and the file revision is a1, Show, Blame, Restore and Export use a1,
    // while the commit, history and Diff Tool items keep b2.
    const QString fileRevision = m_fileRevision.isEmpty() ? m_revision : m_fileRevision;
    const QString shortFileRevision = VLGitCommitHelpers::shortRevisionFromRevision(fileRevision);
    const QVariant file = VLMenuItem::Payload{fileRevision, m_filePath, {}}.value();
    const QVariant files = VLMenuItem::Payload{fileRevision, {}, {m_filePath}}.value();
    // Passing both values to one arg call replaces them in a single pass, so a path that itself
    // contains %2 stays intact.
    addCommand(tr("Show “%1” at Revision “%2”").arg(m_filePath, shortFileRevision),
               "rawFileAtRevision:", file);
    addCommand(tr("Show Blame for “%1” at Revision “%2”").arg(m_filePath, shortFileRevision),
               "blameAtRevision:", file);
    // m_revision is read when the item is triggered, not when it is made, and this generator must
    // still exist then.
    QAction* showCommit =
        addMenuItemWithTitle(tr("Show Commit for Revision “%1”").arg(shortRevision), [this](QAction*) {
            if (m_showCommitHandler)
                m_showCommitHandler(m_revision);
        });
    showCommit->setObjectName(QString::fromLatin1(ShowCommitAction));
    addCommand(tr("Show Revision “%1” in History").arg(shortRevision),
               "showRevisionInHistory:", VLMenuItem::Payload{m_revision, {}, {}}.value());
    // The separator is added inside the condition, so a commit without a parent does not get two
    // in a row.
    if (!m_parentRevision.isEmpty()) {
        addSeparatorMenuItem();
        addCommand(
            tr("Open Diff Tool for “%1” at Revision “%2”").arg(m_filePath, shortRevision),
            "compareFilesToPreviousRevision:", VLMenuItem::Payload{m_revision, {}, {m_filePath}}.value());
    }
    addSeparatorMenuItem();
    addCommand(tr("Restore “%1” at Revision “%2”…").arg(m_filePath, shortFileRevision),
               "resetFilesToRevision:", files);
    addCommand(tr("Export “%1” at Revision “%2”…").arg(m_filePath, shortFileRevision),
               "exportFilesAtRevision:", files);
}
