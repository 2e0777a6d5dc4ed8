/*
 * Builds the checkout menu from the repository's local branches, ordered by relevance, and ends it
 * with an item for a free choice of revision. All items share one handler, which sends the action
 * named by the item's object name, so that name must be set on each of them.
 */
#include "VLWorkingCopyCheckoutMenuGenerator.h"

#include "KDResponderChain.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"

#include <QPointer>

namespace {
constexpr char CheckoutAction[] = "checkout:";
} // namespace

VLWorkingCopyCheckoutMenuGenerator::VLWorkingCopyCheckoutMenuGenerator(QWidget* window)
    : m_window(window)
{
}

QString VLWorkingCopyCheckoutMenuGenerator::titleForBranch(const VLGitBranch& branch)
{
    return VLGitViewHelpers::displayTitleForBranch(branch);
}

void VLWorkingCopyCheckoutMenuGenerator::makeMenuItems()
{
    if (!m_repository)
        return;
    // The handler holds the window weakly, since a menu item may outlive it.
    const QPointer<QWidget> window = m_window;
    const Action send = [window](QAction* sender) {
        KDResponderChain::sendAction(sender->objectName(), sender, window);
    };
    for (const auto& branch : m_repository->allBranchesSortedByRelevance()) {
        const QString title = titleForBranch(*branch);
        // A branch without a title would show as a blank item.
        if (title.isEmpty())
            continue;
        QAction* item = addMenuItemWithTitle(title, send, branch->revision());
        item->setObjectName(QString::fromLatin1(CheckoutAction));
        item->setCheckable(branch->isHead());
        item->setChecked(branch->isHead());
    }
    addSeparatorMenuItem();
    addMenuItemWithTitle(tr("Check Out Revision…"), send)->setObjectName(QString::fromLatin1(CheckoutAction));
}
