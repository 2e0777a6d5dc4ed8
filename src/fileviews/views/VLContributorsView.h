#pragma once

#include "VLGitContribution.h"

#include <QList>
#include <QWidget>

// A row of the avatars of a file's contributors in the order given, 20 by 20 points and 2 apart.
// Only the first twelve show: the count beside the row says how many there are.
class VLContributorsView : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype MaximumAvatarCount = 12;

    explicit VLContributorsView(QWidget* parent = nullptr);

    void setContributions(const QList<VLGitContribution>& contributions);
    // The names of the avatars shown, in order.
    QStringList avatarNames() const;
};
