/*
 * Lays out a commit's details as a grid of titles and values, with avatars and a fold button to
 * its right. A new commit refreshes the grid and the avatars, while folding and a change of view
 * styles refresh the grid alone. The grid is never edited in place: its labels and badges are
 * deleted and made again from a freshly run info generator, so a pointer to one of them does not
 * outlive the next refresh.
 */
#include "VLHistoryCommitHeaderCellView.h"

#include "VLAvatarImageView.h"
#include "VLElidingLabel.h"
#include "VLHistoryCommitHeaderInfoGenerator.h"
#include "VLRefBadgeItem.h"
#include "VLRefBadgesView.h"
#include "VLViewStyles.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

VLHistoryCommitHeaderCellView::VLHistoryCommitHeaderCellView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("commitHeaderCell"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 8, 8);
    layout->setSpacing(8);
    auto* grid = new QWidget(this);
    m_grid = new QGridLayout(grid);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(12);
    m_grid->setVerticalSpacing(3);
    // Spare width goes to the value column, so the titles keep to the width they need.
    m_grid->setColumnStretch(1, 1);
    layout->addWidget(grid, 1, Qt::AlignTop);
    m_committerImageView = new VLAvatarImageView(this);
    m_committerImageView->setObjectName(QStringLiteral("committerAvatar"));
    m_authorImageView = new VLAvatarImageView(this);
    m_authorImageView->setObjectName(QStringLiteral("authorAvatar"));
    for (VLAvatarImageView* avatar : {m_committerImageView, m_authorImageView}) {
        avatar->setPreferredMaxLayoutSize({48, 48});
        layout->addWidget(avatar, 0, Qt::AlignTop);
    }
    m_toggleSizeButton = new QToolButton(this);
    m_toggleSizeButton->setObjectName(QStringLiteral("commitHeaderToggleSizeButton"));
    m_toggleSizeButton->setAutoRaise(true);
    connect(m_toggleSizeButton, &QToolButton::clicked, this, [this] { toggleSize(); });
    layout->addWidget(m_toggleSizeButton, 0, Qt::AlignTop);
    // The fold state is false already; the call gives the button its arrow and tool tip. It must
    // come after the grid and the button are made, since it uses both. With no commit yet, the
    // grid stays empty.
    setCollapsed(false);
    // The ref badges take their colours as they are made: made again, they follow a new appearance.
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr,
        [this](const Notification&) { updateInfo(); });
}

void VLHistoryCommitHeaderCellView::setCommit(const VLGitCommit& commit)
{
    m_commit = commit;
    updateInfo();
    updateAvatars();
}

void VLHistoryCommitHeaderCellView::setCollapsed(bool collapsed)
{
    m_collapsed = collapsed;
    // The arrow and the tool tip tell what the next click does, not the present state.
    m_toggleSizeButton->setArrowType(collapsed ? Qt::DownArrow : Qt::UpArrow);
    m_toggleSizeButton->setToolTip(collapsed ? tr("Show All Details") : tr("Show Fewer Details"));
    m_toggleSizeButton->setAccessibleName(m_toggleSizeButton->toolTip());
    updateInfo();
}

void VLHistoryCommitHeaderCellView::toggleSize()
{
    // Only this path emits the signal, so code that sets the fold through setCollapsed() gets no
    // echo. The grid is already rebuilt when receivers hear of it.
    setCollapsed(!m_collapsed);
    Q_EMIT collapsedChanged(m_collapsed);
}

QList<VLAvatarImageView*> VLHistoryCommitHeaderCellView::shownAvatarViews() const
{
    QList<VLAvatarImageView*> shown;
    // isHidden() reads the avatar's own flag, so the answer does not depend on whether the cell
    // itself is on screen.
    for (VLAvatarImageView* avatar : {m_committerImageView, m_authorImageView})
        if (!avatar->isHidden())
            shown.append(avatar);
    return shown;
}

void VLHistoryCommitHeaderCellView::updateInfo()
{
    // Taking an item from the layout frees neither it nor its widget, so both are deleted here.
    // The widgets go at once, not later, so old rows never lie under new ones. The fold button
    // stands outside this grid, which lets its own click rebuild it.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_commit.isNull())
        return;
    QWidget* grid = m_grid->parentWidget();
    VLHistoryCommitHeaderInfoGenerator generator;
    generator.setCommit(m_commit);
    generator.setSummaryType(m_collapsed ? VLHistoryCommitHeaderInfoGenerator::SummaryType::Short
                                         : VLHistoryCommitHeaderInfoGenerator::SummaryType::Extended);
    generator.generate();
    // Rows are counted by generated item, not by kind of info: a commit with two parents takes two
    // rows for them, and one without refs leaves no gap.
    int row = 0;
    for (const VLHistoryCommitHeaderInfoItem& info : generator.items()) {
        auto* label = new QLabel(info.title(), grid);
        label->setObjectName(QStringLiteral("label:%1").arg(info.identifier()));
        label->setForegroundRole(QPalette::PlaceholderText);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        m_grid->addWidget(label, row, 0);
        if (info.type() == VLHistoryCommitHeaderInfoItem::Type::RefBadges) {
            // Many refs wrap onto further rows rather than being squeezed into one.
            auto* badges = new VLRefBadgesView(grid);
            badges->setObjectName(QStringLiteral("value:%1").arg(info.identifier()));
            badges->setRefBadgeItems(info.refBadgeItems());
            badges->updateSubviews();
            m_grid->addWidget(badges, row, 1);
        } else {
            auto* value = new VLElidingLabel(grid);
            // An item with several values still takes one grid row, its values joined by line
            // feeds.
            value->setText(info.values().join(QChar::LineFeed));
            value->setObjectName(QStringLiteral("value:%1").arg(info.identifier()));
            // Absolute, so that a name in a right-to-left script still starts beside its title.
            value->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
            value->setTextInteractionFlags(Qt::TextSelectableByMouse);
            m_grid->addWidget(value, row, 1);
        }
        ++row;
    }
}

void VLHistoryCommitHeaderCellView::updateAvatars()
{
    m_authorImageView->setHidden(m_commit.isNull());
    // The committer starts hidden, so a null commit leaves neither avatar showing.
    m_committerImageView->setHidden(true);
    if (m_commit.isNull())
        return;
    const VLGitActor author = m_commit.author();
    const VLGitActor committer = m_commit.committer();
    // Each avatar's tool tip says whose it is: one person who committed later has two alike.
    const auto show = [](VLAvatarImageView* avatar, const VLGitActor& person, const QString& toolTip) {
        avatar->setAvatarName(person.name().value_or(QString()));
        avatar->setGravatarEmailAddress(person.email().value_or(QString()));
        avatar->setToolTipText(toolTip.arg(person.displayName().value_or(person.name().value_or(QString()))));
        avatar->update();
    };
    show(m_authorImageView, author, tr("Author: %1"));
    // A rebased or applied commit was committed by someone else, or later: both show.
    const bool showsCommitter =
        author.email() != committer.email() || m_commit.authorDate() != m_commit.committerDate();
    // Names are not compared. With the same address and dates of 10:00 and 10:05 both avatars
    // show; with equal addresses and dates only the author's does.
    m_committerImageView->setHidden(!showsCommitter);
    if (showsCommitter)
        show(m_committerImageView, committer, tr("Committer: %1"));
}
