/*
 * Makes the three items of the section's bar and keeps the segmented one on the tab shown. Items
 * carry the names of commands, which must match those the section registers. The tab is a plain
 * number that doubles as the segment's index, so segment order and tab order have to agree.
 */
#include "VLRepositoryPullRequestsTouchBarController.h"

#include "VLImages.h"
#include "VLSegmentedTouchBarItem.h"

#include <QIcon>

QString VLRepositoryPullRequestsTouchBarController::identifier(const char* name)
{
    return QStringLiteral("com.kadrano.Velto2.TouchBar.Repository.PullRequests.%1").arg(QLatin1String(name));
}

QString VLRepositoryPullRequestsTouchBarController::customizationIdentifier() const
{
    return identifier("CustomizationIdentifier");
}

QStringList VLRepositoryPullRequestsTouchBarController::defaultItemIdentifiers() const
{
    // Each identifier listed here needs its branch in makeItemForIdentifier(), which returns null
    // for others.
    return {identifier("PullRequestSectionItemIdentifier"), identifier("CreatePullRequestItemIdentifier"),
            identifier("ShowRemoteSelectorItemIdentifier")};
}

void VLRepositoryPullRequestsTouchBarController::update()
{
    validateTouchBarItems();
    // There is no segmented item until the bar has asked for it. A type outside 0 to 2 leaves the
    // selection as it is.
    if (m_segmentedTouchBarItem && m_selectedContentViewType >= 0 && m_selectedContentViewType <= 2)
        m_segmentedTouchBarItem->setSelectedSegment(m_selectedContentViewType);
}

VLTouchBarItem* VLRepositoryPullRequestsTouchBarController::makeItemForIdentifier(const QString& id)
{
    if (id == identifier("PullRequestSectionItemIdentifier")) {
        const auto segment = [this](const char* name, const QString& label, const char* action) {
            return new VLTouchBarItem(identifier(name), label, QIcon(), QString::fromLatin1(action), m_target);
        };
        // Order matters: Conversation is 0, Commits 1 and Changeset 2, the numbers update()
        // selects by.
        const QList<VLTouchBarItem*> segments{
            segment("ShowConversationViewItemIdentifier", tr("Conversation"), "showConversationView:"),
            segment("ShowCommitsViewItemIdentifier", tr("Commits"), "showCommitsView:"),
            segment("ShowChangesetViewItemIdentifier", tr("Changeset"), "showChangesetView:")};
        // Falls back to Conversation: 2 stays 2, while -1 or 5 becomes 0, so a new item starts on
        // a segment that exists.
        const int selected = m_selectedContentViewType == 1 || m_selectedContentViewType == 2 ? m_selectedContentViewType : 0;
        auto* item = new VLSegmentedTouchBarItem(id, segments, selected,
                                                 VLSegmentedTouchBarItem::TrackingMode::SelectOne);
        item->setCustomizationLabel(tr("Pull Requests Section"));
        // Remembered for update(); when the bar is made anew, the new item takes the old one's
        // place here.
        m_segmentedTouchBarItem = item;
        return item;
    }
    if (id == identifier("CreatePullRequestItemIdentifier")) {
        auto* item = new VLTouchBarItem(id, QString(), VLImages::imageNamed(QStringLiteral("sidebar_pull_requests")),
                                        QStringLiteral("createServicePullRequest:"), m_target);
        item->setCustomizationLabel(tr("Create Pull Request"));
        item->setToolTip(tr("Create Pull Request"));
        return item;
    }
    if (id == identifier("ShowRemoteSelectorItemIdentifier")) {
        // Set up without a target, unlike the other items, which name m_target.
        auto* item = new VLTouchBarItem(id, tr("Show Remote Selector"), QIcon(), QStringLiteral("showRemoteSelector:"),
                                        nullptr);
        item->setCustomizationLabel(tr("Show Remote Selector"));
        return item;
    }
    return nullptr;
}
