/*
 * Draws the rows of the repository sidebar and decides what stands at their right edge. The static
 * functions work out an item's icon, badges, accessory picture and tooltip from the item and its
 * repository; paint() reads the rest from the model's roles. Group rows take a short path of their
 * own. For other rows paint() first settles the width of the right edge, then draws the ground,
 * the title in the space left, and the hint, spinner, picture or badges on top. Spinners and the
 * drop hint are kept here by row identifier and looked up at each painting.
 */
#include "VLRepositorySidebarCellView.h"

#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLGitWorkingTree.h"
#include "VLImages.h"
#include "VLRepositorySidebarItemToolTipHelpers.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarOutlineModel.h"
#include "VLRoundSelectionDrawer.h"
#include "VLSidebarBadgeView.h"
#include "VLSidebarHeaderCellView.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QTime>
#include <algorithm>
#include <cmath>

namespace {

using Type = VLRepositorySidebarItemType;

// In pixels, used right of the accessory and again between it and the title. With a right edge of
// 200 and an accessory 20 wide, the title ends at 174 and the picture covers 178 to 197.
constexpr int AccessoryTrailingSpace = 3;

// Types without a picture of their own give an empty name, which imageForSidebarType() turns into
// a null icon.
QString imageNameForType(Type type)
{
    switch (type) {
    case Type::RefFolder:
        return QStringLiteral("folder");
    case Type::WorkingCopy:
        return QStringLiteral("sidebar_working_copy");
    case Type::History:
        return QStringLiteral("sidebar_history");
    case Type::Stashes:
        return QStringLiteral("sidebar_stashes");
    case Type::Reflog:
        return QStringLiteral("sidebar_reflog");
    case Type::PullRequests:
        return QStringLiteral("sidebar_pull_requests");
    case Type::Settings:
        return QStringLiteral("sidebar_settings");
    case Type::Branch:
        return QStringLiteral("branch_icon");
    case Type::Tag:
        return QStringLiteral("sidebar_tag");
    case Type::Remote:
        return QStringLiteral("sidebar_remote");
    case Type::RemoteBranch:
        return QStringLiteral("sidebar_remote_branch");
    case Type::Submodule:
        return QStringLiteral("sidebar_submodule");
    default:
        return {};
    }
}

// Used for measuring as well as drawing; a different font in either place would make badges
// overlap the title or leave a gap. A 10 point row font gives bold 8.5 point.
QFont badgeFont(const QFont& font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    small.setBold(true);
    return small;
}

} // namespace

VLRepositorySidebarCellView::VLRepositorySidebarCellView(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QIcon VLRepositorySidebarCellView::imageForSidebarType(VLRepositorySidebarItemType type)
{
    const QString name = imageNameForType(type);
    return name.isEmpty() ? QIcon() : VLImages::imageNamed(name);
}

QList<VLSidebarBadgeItem> VLRepositorySidebarCellView::badgeItemsForItem(const VLRepositorySidebarItem& item,
                                                                         const VLGitRepository& repository)
{
    QList<VLSidebarBadgeItem> items;
    switch (item.itemType()) {
    case Type::WorkingCopy: {
        const VLGitWorkingTree& workingTree = repository.workingTree();
        // During a merge the count gives way to the conflict picture from
        // accessoryImageNameForItem().
        if (!workingTree.isMerging() && workingTree.numberOfChangedWorkingTreeEntries() > 0)
            items.append({{}, QString::number(workingTree.numberOfChangedWorkingTreeEntries())});
        break;
    }
    case Type::Branch:
        // The row's own values: its record is not at hand.
        if (item.isHead())
            items.append({{}, QStringLiteral("HEAD")});
        // Ahead and behind are separate badges here: a checked-out branch 2 ahead and 1 behind
        // shows HEAD, 2 and 1, in that order. Zero shows nothing.
        if (item.ahead() > 0)
            items.append({QStringLiteral("repository_sidebar_badge_unpushed"), QString::number(item.ahead())});
        if (item.behind() > 0)
            items.append({QStringLiteral("repository_sidebar_badge_unpulled"), QString::number(item.behind())});
        // As git lists it: the upstream is set, but its branch was deleted.
        if (item.isUpstreamGone())
            items.append({{}, tr("gone")});
        break;
    case Type::Submodule:
        // The cast gives null for a missing object as well as for one of another class, and the
        // row then has no badges.
        if (const auto submodule = std::dynamic_pointer_cast<VLGitSubmodule>(item.representedObject())) {
            if (submodule->isDirty() && submodule->numberOfDirtyChanges() > 0)
                items.append({{}, QString::number(submodule->numberOfDirtyChanges())});
            // Ahead wins: one count beside the name.
            if (submodule->isStatusUpdated() && submodule->updatedCommitsAhead() > 0)
                items.append({QStringLiteral("repository_sidebar_badge_unpushed"),
                              QString::number(submodule->updatedCommitsAhead())});
            else if (submodule->isStatusUpdated() && submodule->updatedCommitsBehind() > 0)
                items.append({QStringLiteral("repository_sidebar_badge_unpulled"),
                              QString::number(submodule->updatedCommitsBehind())});
        }
        break;
    default:
        break;
    }
    return items;
}

// At most one picture per row. An empty name means none, which leaves the right edge to the
// badges.
QString VLRepositorySidebarCellView::accessoryImageNameForItem(const VLRepositorySidebarItem& item,
                                                               const VLGitRepository& repository)
{
    if (item.itemType() == Type::WorkingCopy && repository.workingTree().isMerging())
        return QStringLiteral("repository_sidebar_conflict");
    if (const auto submodule = std::dynamic_pointer_cast<VLGitSubmodule>(item.representedObject());
        submodule && item.itemType() == Type::Submodule &&
        (!submodule->isValid() || submodule->needsSynchronizing()))
        return QStringLiteral("repository_sidebar_warning");
    return {};
}

// Each type casts the object to its own class. A row whose object is missing or of another class
// falls out of the switch and gets an empty tooltip.
QString VLRepositorySidebarCellView::toolTipForItem(const VLRepositorySidebarItem& item,
                                                    const VLGitRepository& repository)
{
    const std::shared_ptr<ManagedObject> object = item.representedObject();
    switch (item.itemType()) {
    case Type::WorkingCopy:
        return VLRepositorySidebarItemToolTipHelpers::toolTipForWorkingTree(repository);
    case Type::Branch:
        if (const auto branch = std::dynamic_pointer_cast<VLGitBranch>(object))
            return VLRepositorySidebarItemToolTipHelpers::toolTipForBranch(*branch);
        break;
    case Type::Tag:
        if (const auto tag = std::dynamic_pointer_cast<VLGitTag>(object))
            return VLRepositorySidebarItemToolTipHelpers::toolTipForTag(*tag);
        break;
    case Type::Remote:
        if (const auto remote = std::dynamic_pointer_cast<VLGitRemote>(object))
            return VLRepositorySidebarItemToolTipHelpers::toolTipForRemote(*remote);
        break;
    case Type::RemoteBranch:
        if (const auto remoteBranch = std::dynamic_pointer_cast<VLGitRemoteBranch>(object))
            return VLRepositorySidebarItemToolTipHelpers::toolTipForRemoteBranch(*remoteBranch);
        break;
    case Type::Submodule:
        if (const auto submodule = std::dynamic_pointer_cast<VLGitSubmodule>(object))
            return VLRepositorySidebarItemToolTipHelpers::toolTipForSubmodule(*submodule);
        break;
    default:
        break;
    }
    return {};
}

// Identifiers form a set: adding one twice counts once, and a single removal ends the spinner.
// Neither call repaints, it only changes what the next painting finds.
void VLRepositorySidebarCellView::addProgressIndicator(const QString& identifier)
{
    m_progressIdentifiers.insert(identifier);
}

void VLRepositorySidebarCellView::removeProgressIndicator(const QString& identifier)
{
    m_progressIdentifiers.remove(identifier);
}

// There is one hint at a time, a new one replaces the last. An empty title switches it off,
// whatever the identifier.
void VLRepositorySidebarCellView::setDropHint(const QString& identifier, const QString& imageName,
                                              const QString& title)
{
    m_dropHintIdentifier = identifier;
    m_dropHintImageName = imageName;
    m_dropHintTitle = title;
}

QSize VLRepositorySidebarCellView::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const qint64 type = index.data(VLRepositorySidebarOutlineModel::ItemTypeRole).toLongLong();
    // Types 1 to 5 are the group headers; paint() makes the same test, and the two have to agree
    // or a header would get a row's height. A row without the role reads as 0 and counts as an
    // ordinary row.
    return {0, type >= 1 && type <= 5 ? groupRowHeight : defaultRowHeight};
}

void VLRepositorySidebarCellView::paintHeader(QPainter* painter, const QStyleOptionViewItem& option,
                                              const QModelIndex& index) const
{
    // Bold at 85 percent of the row font, so a 10 point font gives 8.5 point.
    QFont font = option.font;
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    painter->save();
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      VLSidebarHeaderCellView::camelizedString(index.data().toString()));
    painter->restore();
    // The header is a row the keyboard can rest on: ringed as the style rings the other rows.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange)) {
        QStyleOptionFocusRect ring;
        // Copies only the base part, such as rectangle, state and palette, because the option is
        // of another derived class than the ring.
        ring.QStyleOption::operator=(option);
        ring.state |= QStyle::State_Item;
        QStyle* style = option.widget ? option.widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, painter, option.widget);
    }
}

void VLRepositorySidebarCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const qint64 type = index.data(VLRepositorySidebarOutlineModel::ItemTypeRole).toLongLong();
    if (type >= 1 && type <= 5) {
        paintHeader(painter, option, index);
        return;
    }
    // A copy that is narrowed and recoloured for the title below; the untouched option still
    // serves for the row's ground.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool highlighted = opt.state & QStyle::State_Selected;
    const QString accessory = index.data(VLRepositorySidebarOutlineModel::AccessoryImageRole).toString();
    const QString identifier = index.data(VLRepositorySidebarOutlineModel::IdentifierRole).toString();
    // The accessory's room is taken from the title, which is elided before it.
    QRect accessoryRect = opt.rect.adjusted(0, 0, -AccessoryTrailingSpace, 0);
    // What takes the right edge is settled in order: drop hint, then spinner or accessory picture,
    // then badges. The drawing at the end follows the same order, so the width reserved here fits
    // what is drawn.
    int accessoryWidth = 0;
    // Spinner and picture are squares as high as a line of text, so they grow with the font.
    const int side = opt.fontMetrics.height();
    const bool showsDropHint = !m_dropHintTitle.isEmpty() && identifier == m_dropHintIdentifier;
    const QList<VLSidebarBadgeItem> dropHint{{m_dropHintImageName, m_dropHintTitle}};
    if (showsDropHint)
        accessoryWidth = VLSidebarBadgeView::intrinsicContentSize(dropHint, badgeFont(opt.font)).width();
    else if (m_progressIdentifiers.contains(identifier) || !accessory.isEmpty())
        accessoryWidth = side;
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    QList<VLSidebarBadgeItem> items;
    // Badges need the item itself, which only this model hands out; behind any other model the
    // cast is null and the row has none.
    const auto* model = qobject_cast<const VLRepositorySidebarOutlineModel*>(index.model());
    // A width already taken means that a hint, spinner or picture holds the place, and the badges
    // are not even computed.
    if (model && model->itemsController() && accessoryWidth == 0) {
        if (VLRepositorySidebarItem* item = model->itemForIndex(index))
            items = badgeItemsForItem(*item, *model->itemsController()->repository());
        accessoryWidth = VLSidebarBadgeView::intrinsicContentSize(items, badgeFont(opt.font)).width();
        // The name tells the row apart: a badge that would leave it no room for a few letters stays
        // out, unless the whole name, shorter than those, still fits beside it. The room is the
        // text's as the style lays the title out (its icon and margins off), and a name fits only
        // with its fractional width: a guess of either cut a short name by a letter or two.
        QStyleOptionViewItem title = opt;
        // The same reduction that is applied to opt.rect below; if the two differed, the room
        // would be measured for a title of another width.
        title.rect.setRight(opt.rect.right() - accessoryWidth - 2 * AccessoryTrailingSpace);
        // Qt's common item drawing insets the text by this margin on both sides, hence the
        // doubling below. A focus margin of 2 gives 3, taking 6 pixels off the room.
        const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const int titleRoom =
            style->subElementRect(QStyle::SE_ItemViewItemText, &title, widget).width() - 2 * textMargin;
        const QFontMetricsF metrics(opt.font);
        // The shorter of the full name and the sample of a few letters. For a name 18.4 pixels
        // wide and a sample of 40, the need is 18.4, rounded up to 19: the badge stays with 19
        // pixels of room and goes with 18.
        const qreal neededRoom = std::min(metrics.horizontalAdvance(opt.text),
                                          metrics.horizontalAdvance(QStringLiteral("Mmm\u2026")));
        if (!items.isEmpty() && titleRoom < std::ceil(neededRoom)) {
            // Both are reset: the empty list keeps the badges from being drawn and the zero width
            // gives the title the whole row.
            items.clear();
            accessoryWidth = 0;
        }
    }
    if (accessoryWidth > 0)
        opt.rect.setRight(opt.rect.right() - accessoryWidth - 2 * AccessoryTrailingSpace);
    // The selection is drawn across the whole row, the badge on top of it.
    QStyleOptionViewItem background = option;
    // Starts again from option, since opt.rect may have been narrowed by now and the selection
    // would end before the badge.
    initStyleOption(&background, index);
    // Text and icon are emptied so that this pass paints the ground alone; otherwise the title
    // would be drawn twice, at two widths.
    background.text.clear();
    background.icon = QIcon();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    // The ground is already painted. A brush from the model would be laid over it again, across
    // the narrowed part only.
    opt.backgroundBrush = Qt::NoBrush;
    // The ground's pass drew the keyboard's ring across the whole row, in the chosen text's colour.
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    // Lets the recoloured icon be made at the screen's resolution; without a device 1.0 is
    // assumed.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // The row's pictures are drawn in the selected text's colour, as its title is: in their own grey
    // they all but vanish in the selection.
    if (highlighted) {
        // With State_Selected removed the style takes the title's colour from the Text role, so
        // the selected colour has to be put there. The selected case comes first: a disabled row
        // that is selected is not greyed.
        opt.palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
        if (!opt.icon.isNull())
            opt.icon = QIcon(VLRoundSelectionDrawer::pixmapOnSelection(opt.icon, opt.decorationSize, ratio));
    }
    else if (!index.data(VLRepositorySidebarOutlineModel::EnabledRole).toBool())
        opt.palette.setColor(QPalette::Text, option.palette.color(QPalette::Disabled, QPalette::Text));
    // The second pass draws the title and icon, elided to the narrowed rectangle, over the ground.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    // A row that is both the drop target and busy shows the hint; its spinner returns once the
    // hint is gone.
    if (showsDropHint) {
        VLSidebarBadgeView::draw(*painter, accessoryRect, dropHint, badgeFont(opt.font), option.palette,
                                 true);
    } else if (m_progressIdentifiers.contains(identifier)) {
        // A spinning arc; the view repaints the row while it runs.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(
            QPen(option.palette.color(highlighted ? QPalette::HighlightedText : QPalette::Text), 2));
        // QRect::right() is the last pixel inside, hence the + 1: with a right edge of 197 and a
        // side of 16 the square covers 182 to 197.
        const QRect spinner(accessoryRect.right() - side + 1, accessoryRect.center().y() - side / 2, side,
                            side);
        // The angle comes from the clock, so no animation state is kept and all spinners turn
        // together. One degree takes 4 ms and a full turn 1440 ms; a day holds a whole number of
        // turns, so midnight causes no jump.
        const int angle = (QTime::currentTime().msecsSinceStartOfDay() / 4) % 360;
        // drawArc() counts in sixteenths of a degree, counter-clockwise when positive. The negated
        // start makes the arc turn clockwise, and its length is three quarters of a circle. At 360
        // ms the angle is 90 and the start -1440.
        painter->drawArc(spinner.adjusted(2, 2, -2, -2), -angle * 16, 270 * 16);
        painter->restore();
    } else if (!accessory.isEmpty()) {
        const QRect accessoryImageRect(accessoryRect.right() - side + 1, accessoryRect.center().y() - side / 2,
                                       side, side);
        // On the selection the picture goes through the same recolouring helper class as the row's
        // icon; elsewhere it is painted as it is.
        const QIcon image = VLImages::imageNamed(accessory);
        if (highlighted)
            VLRoundSelectionDrawer::drawIconOnSelection(*painter, image, accessoryImageRect);
        else
            image.paint(painter, accessoryImageRect);
    } else if (!items.isEmpty()) {
        VLSidebarBadgeView::draw(*painter, accessoryRect, items, badgeFont(opt.font), option.palette,
                                 highlighted);
    }
}
