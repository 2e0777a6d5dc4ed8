/*
 * Shows contributors as a row of avatar widgets, rebuilt in full by each setContributions call.
 * The avatars themselves are the record of what is shown: no list is kept, and avatarNames reads
 * the names back from the direct children.
 */
#include "VLContributorsView.h"

#include "VLAvatarImageView.h"

#include <QHBoxLayout>

VLContributorsView::VLContributorsView(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
}

void VLContributorsView::setContributions(const QList<VLGitContribution>& contributions)
{
    // findChildren returns its own list, so deleting avatars does not disturb the loop; a deleted
    // widget also leaves the layout.
    for (VLAvatarImageView* avatar : findChildren<VLAvatarImageView*>(Qt::FindDirectChildrenOnly))
        delete avatar;
    // With 15 contributions the first 12 get avatars; with 3, mid returns all 3.
    for (const VLGitContribution& contribution : contributions.mid(0, MaximumAvatarCount)) {
        auto* avatar = new VLAvatarImageView(this);
        const QString name = contribution.author().name().value_or(QString());
        avatar->setAvatarName(name);
        avatar->setGravatarEmailAddress(contribution.author().email().value_or(QString()));
        avatar->setPreferredMaxLayoutSize(QSize(20, 20));
        avatar->setToolTip(name);
        layout()->addWidget(avatar);
        avatar->update();
    }
}

QStringList VLContributorsView::avatarNames() const
{
    QStringList names;
    for (const VLAvatarImageView* avatar : findChildren<VLAvatarImageView*>(Qt::FindDirectChildrenOnly))
        names.append(avatar->avatarName());
    return names;
}
