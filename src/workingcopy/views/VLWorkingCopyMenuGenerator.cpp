/*
 * Fills a context menu from the repository set beforehand, choosing items by whether there is a
 * head branch and whether that branch tracks a ref. makeMenuItems decides what goes in, and
 * addCommand turns a title and a command name into an item. A triggered item sends its object name
 * into the window's responder chain with itself as sender, so the commands themselves run
 * elsewhere.
 */
#include "VLWorkingCopyMenuGenerator.h"

#include "KDResponderChain.h"
#include "VLGitBranch.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingCopyCheckoutMenuGenerator.h"

#include <QPointer>

VLWorkingCopyMenuGenerator::VLWorkingCopyMenuGenerator(QWidget* window)
    : m_window(window)
{
}

QAction* VLWorkingCopyMenuGenerator::addCommand(const QString& title, const char* action)
{
    // The handler keeps a guarded copy, which turns null if the window is destroyed before the
    // item fires; a raw pointer would dangle.
    const QPointer<QWidget> window = m_window;
    QAction* item = addMenuItemWithTitle(title, [window](QAction* sender) {
        KDResponderChain::sendAction(sender->objectName(), sender, window);
    });
    item->setObjectName(QString::fromLatin1(action));
    return item;
}

void VLWorkingCopyMenuGenerator::makeMenuItems()
{
    if (!m_repository)
        return;
    const auto head = m_repository->headBranch();
    auto* checkout = new VLWorkingCopyCheckoutMenuGenerator(m_window);
    checkout->setParent(this);
    checkout->setRepository(m_repository);
    checkout->update();
    QAction* checkoutItem = addMenuItemWithTitle(tr("Check Out"));
    checkoutItem->setMenu(checkout->menu());
    // QAction::setMenu takes no ownership, so the generator behind the submenu is tied to the
    // item: it goes when the item does, or with this generator if that is destroyed first.
    connect(checkoutItem, &QObject::destroyed, checkout, &QObject::deleteLater);
    addSeparatorMenuItem();
    // The quick items name the head branch's default push target and pull source, which the
    // transfer area knows; without them there is none.
    const auto addQuickCommand = [&](const char* action) {
        const QString title =
            VLRepositoryViewController::repositoryCommandTitle(QString::fromLatin1(action), *m_repository);
        if (!title.isEmpty())
            addCommand(title, action);
    };
    if (head) {
        addCommand(tr("Push…"), "push:");
        addQuickCommand("quickPush:");
    }
    addCommand(tr("Push Revision To…"), "pushRevision:");
    if (head) {
        addCommand(tr("Pull…"), "pull:");
        addQuickCommand("quickPull:");
    }
    addCommand(tr("Publish…"), "publishRepository:");
    addSeparatorMenuItem();
    if (head) {
        addCommand(tr("Discard All Local Changes…"), "resetToHEAD:");
        addCommand(tr("Reset to Revision…"), "reset:");
    }
    addSeparatorMenuItem();
    if (head) {
        const auto tracked = head->trackedRef();
        addCommand(tr("Merge With Revision…"), "merge:");
        // Both quick items carry the tracked revision as data, though their titles name the two in
        // opposite order: with head “main” and tracked “origin/main”, it is Merge “origin/main”
        // Into “main”, but Rebase “main” on “origin/main”.
        if (tracked)
            addCommand(tr("Quick Merge “%1” Into “%2”").arg(tracked->revision(), head->revision()),
                       "quickMergeRevision:")
                ->setData(tracked->revision());
        addCommand(tr("Rebase On Revision…"), "rebase:");
        if (tracked)
            addCommand(tr("Quick Rebase “%1” on “%2”").arg(head->revision(), tracked->revision()),
                       "quickRebaseOnRevision:")
                ->setData(tracked->revision());
        addCommand(tr("Apply Patch…"), "applyPatch:");
    }
    addSeparatorMenuItem();
    addCommand(tr("Show in File Manager"), "openInFinder:");
    addCommand(tr("Open in Terminal"), "openInTerminal:");
}
