/*
 * Paints the rows of the repository list by hand and turns clicks on the painted buttons into
 * commands. There are no button widgets: actionButtonRects() computes their places from the cell,
 * the titles and the font, and both paint() and editorEvent() ask it, so a click meets the button
 * drawn there as long as these three agree. The contents come from the model's roles, with titles
 * and selectors read as parallel lists. The delegate's own state is the keyboard position, counted
 * among enabled buttons and read by paint() through keyboardSelector().
 */
#include "VLServicesRepositoryCellView.h"

#include "VLServicesImageViewHelpers.h"
#include "VLServicesRepositoryListModel.h"
#include "VLServicesTemplateImage.h"
#include "VLServicesViewStyles.h"
#include "VLViewStyles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <utility>

namespace {

constexpr int HorizontalMargin = 20;
constexpr int ButtonHeight = 24;
constexpr int ButtonSpacing = 8;
constexpr int LineHeight = 20;
constexpr int ImageSize = 32;
constexpr int LockSize = 14;

// The selectors refused for a repository whose CloneableRole is false. Opening an existing clone
// is not among them, so that button stays enabled.
bool isCloneSelector(const QString& selector)
{
    return selector == QLatin1String("cloneRepository:") ||
           selector == QLatin1String("quickCloneRepository:");
}

// 85% of the given size: a 12 point font becomes 10.2 points.
QFont smallFont(const QFont& font)
{
    QFont small = font;
    small.setPointSizeF(font.pointSizeF() * 0.85);
    return small;
}

// Keeps the button order. With openClonedRepository: and cloneRepository: on a row that is not
// cloneable, just the first remains. The test has to match those in paint() and editorEvent(), or
// the keys would reach a button shown disabled.
QStringList enabledSelectors(const QModelIndex& index)
{
    const bool cloneable = index.data(VLServicesRepositoryListModel::CloneableRole).toBool();
    QStringList enabled;
    for (const QString& selector :
         index.data(VLServicesRepositoryListModel::ActionSelectorsRole).toStringList())
        if (cloneable || !isCloneSelector(selector))
            enabled << selector;
    return enabled;
}

} // namespace

QList<QRect> VLServicesRepositoryCellView::actionButtonRects(const QRect& cellRect, const QStringList& titles,
                                                             const QFont& font)
{
    const QFontMetrics metrics(font);
    QList<QRect> rects;
    int right = cellRect.right() - HorizontalMargin;
    const int top = cellRect.center().y() - ButtonHeight / 2;
    // Laid out from the right edge, last title first, and prepended so the result keeps the
    // titles' order. QRect::right() is the last pixel inside, hence the + 1 below. In a cell
    // spanning pixels 0 to 499, two buttons 70 wide take 410 to 479 and 332 to 401, with 8 free
    // pixels between.
    for (auto title = titles.crbegin(); title != titles.crend(); ++title) {
        const int width = std::max(70, metrics.horizontalAdvance(*title) + 24);
        rects.prepend(QRect(right - width + 1, top, width, ButtonHeight));
        right -= width + ButtonSpacing;
    }
    return rects;
}

QString VLServicesRepositoryCellView::keyboardSelector(const QModelIndex& index) const
{
    const QStringList enabled = enabledSelectors(index);
    // The stored position may lie past the end when this row has fewer enabled buttons than the
    // one it was set for; it is then read as the last button and left unchanged.
    return enabled.isEmpty() ? QString() : enabled.value(std::min(m_keyboardButton, enabled.size() - 1));
}

void VLServicesRepositoryCellView::moveKeyboardFocus(const QModelIndex& index, int step)
{
    // last is -1 for a row without enabled buttons, and the result is then 0. The position is
    // first cut to last, so that a step starts from the button shown focused: position 3 with two
    // enabled buttons counts as 1, and a step of -1 gives 0.
    const qsizetype last = enabledSelectors(index).size() - 1;
    m_keyboardButton =
        std::clamp(std::min(m_keyboardButton, last) + step, qsizetype(0), std::max(last, qsizetype(0)));
}

QRect VLServicesRepositoryCellView::nameRect(const QRect& cellRect, const QStringList& titles,
                                             const QFont& font)
{
    const QList<QRect> buttons = actionButtonRects(cellRect, titles, font);
    const int right = buttons.isEmpty() ? cellRect.right() - HorizontalMargin : buttons.first().left() - 12;
    // Three lines of 20 centred in the cell: a height of 79 leaves 9 above the name. paint() finds
    // the other two lines by moving this rectangle down. In a cell too narrow for any text the
    // width is 0 rather than negative.
    const int top = cellRect.top() + (cellRect.height() - 3 * LineHeight) / 2;
    const int left = cellRect.left() + HorizontalMargin + ImageSize + 12;
    return QRect(left, top, std::max(0, right - left), LineHeight);
}

QSize VLServicesRepositoryCellView::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    // No width of its own: the list makes every row as wide as its viewport. The option's width,
    // kept by the list for all rows (uniform sizes), left them as wide as the list first was once
    // the window narrowed, under a horizontal scroll bar.
    return {0, height()};
}

void VLServicesRepositoryCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // Pen, brush, font and render hints change below; restore() at the end hands the painter back
    // as it came.
    painter->save();
    const QRect rect = option.rect;
    const QPalette& palette = option.palette;
    const bool isPrivate = index.data(VLServicesRepositoryListModel::PrivateRole).toBool();
    // A private row is drawn on its own background, whole.
    painter->fillRect(rect, palette.color(isPrivate ? QPalette::AlternateBase : QPalette::Base));
    // The separator's pixels, filled: a line drawn through the pen took a row's eighth. The first
    // row also has one above it, so that the list reads as a stack of cards with a top edge.
    const QColor separator = palette.color(QPalette::Midlight);
    painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), separator);
    if (index.row() == 0)
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), separator);

    const qreal pixelRatio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QRect image(rect.left() + HorizontalMargin, rect.center().y() - ImageSize / 2, ImageSize,
                      ImageSize);
    index.data(Qt::DecorationRole).value<QIcon>().paint(painter, image);
    // The lock takes the text colour, as a template image does.
    if (isPrivate)
        painter->drawPixmap(
            QRect(image.right() - LockSize + 3, image.bottom() - LockSize + 3, LockSize, LockSize),
            VLServicesTemplateImage::pixmap(
                VLViewStyles::styles<VLServicesViewStyles>().privateRepositoryImage,
                QSize(LockSize, LockSize), palette.color(QPalette::Text), pixelRatio));

    const QStringList titles = index.data(VLServicesRepositoryListModel::ActionTitlesRole).toStringList();
    const QRect name = nameRect(rect, titles, option.font);
    QFont nameFont = option.font;
    nameFont.setBold(true);
    const QFontMetrics nameMetrics(nameFont);
    int nameWidth = name.width();
    const QFont small = smallFont(option.font);
    const QFontMetrics smallMetrics(small);
    // Measured for a private row alone: its text's shaping is as dear as a drawn text's.
    const QString privateText = isPrivate ? tr("Private") : QString();
    const int badgeWidth = isPrivate ? smallMetrics.horizontalAdvance(privateText) + 12 : 0;
    // The badge and its gap of 8 are taken off before eliding, so a long name loses characters
    // instead of pushing the badge under the buttons. With 300 available and a badge of 52 the
    // name gets 240; a name that needs only 100 has its badge at 108, right after it.
    if (isPrivate)
        nameWidth = std::max(0, nameWidth - badgeWidth - 8);
    const QString shownName = nameMetrics.elidedText(index.data().toString(), Qt::ElideRight, nameWidth);
    painter->setFont(nameFont);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(QRect(name.topLeft(), QSize(nameWidth, name.height())),
                      Qt::AlignLeft | Qt::AlignVCenter, shownName);
    if (isPrivate) {
        const QRect badge(name.left() + nameMetrics.horizontalAdvance(shownName) + 8, name.top() + 2,
                          badgeWidth, name.height() - 4);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(badge, 4, 4);
        painter->setFont(small);
        painter->drawText(badge, Qt::AlignCenter, privateText);
    }

    const QRect description = name.translated(0, LineHeight);
    const bool hasDescription = index.data(VLServicesRepositoryListModel::HasDescriptionRole).toBool();
    painter->setFont(option.font);
    painter->setPen(palette.color(hasDescription ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter->drawText(description, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(option.font)
                          .elidedText(index.data(VLServicesRepositoryListModel::DescriptionRole).toString(),
                                      Qt::ElideRight, description.width()));

    // Empty texts are left out, so a single detail shows no stray separator. Eliding in the middle
    // keeps the start of the update text and the end of the fork's address.
    QStringList details;
    for (const int role :
         {int(VLServicesRepositoryListModel::UpdatedRole), int(VLServicesRepositoryListModel::ForkedRole)})
        if (const QString text = index.data(role).toString(); !text.isEmpty())
            details << text;
    const QRect detail = description.translated(0, LineHeight);
    painter->setFont(small);
    painter->setPen(palette.color(QPalette::PlaceholderText));
    painter->drawText(
        detail, Qt::AlignLeft | Qt::AlignVCenter,
        smallMetrics.elidedText(details.join(QStringLiteral(" · ")), Qt::ElideMiddle, detail.width()));

    const QStringList selectors =
        index.data(VLServicesRepositoryListModel::ActionSelectorsRole).toStringList();
    const bool cloneable = index.data(VLServicesRepositoryListModel::CloneableRole).toBool();
    const QList<QRect> buttons = actionButtonRects(rect, titles, option.font);
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    const QString focusedSelector =
        option.state & QStyle::State_HasFocus ? keyboardSelector(index) : QString();
    // Focus is found by comparing selectors, and this flag limits it to the first match should a
    // selector occur twice.
    bool drewFocus = false;
    for (qsizetype at = 0; at < buttons.size(); ++at) {
        QStyleOptionButton button;
        button.rect = buttons[at];
        button.text = titles[at];
        button.palette = palette;
        button.fontMetrics = QFontMetrics(option.font);
        button.state = QStyle::State_Raised;
        if (cloneable || !isCloneSelector(selectors.value(at)))
            button.state |= QStyle::State_Enabled;
        if (!drewFocus && !focusedSelector.isEmpty() && selectors.value(at) == focusedSelector) {
            button.state |= QStyle::State_HasFocus;
            drewFocus = true;
        }
        painter->setFont(option.font);
        style->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    }
    painter->restore();
}

void VLServicesRepositoryCellView::prepareFirstPaint(const QAbstractItemView& view, VLServiceType type) const
{
    // Shared by the whole process, whatever the delegate, view or service type: the first call
    // paints and later ones return.
    static bool prepared = false;
    if (std::exchange(prepared, true))
        return;
    QStandardItemModel model;
    auto* row = new QStandardItem;
    model.appendRow(row);
    row->setText(QStringLiteral("Repository"));
    row->setData(VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(type), Qt::DecorationRole);
    row->setData(tr("No description given"), VLServicesRepositoryListModel::DescriptionRole);
    row->setData(QStringLiteral("updated 1 minute ago"), VLServicesRepositoryListModel::UpdatedRole);
    row->setData(true, VLServicesRepositoryListModel::PrivateRole);
    row->setData(true, VLServicesRepositoryListModel::CloneableRole);
    row->setData(QStringList{tr("Clone")}, VLServicesRepositoryListModel::ActionTitlesRole);
    row->setData(QStringList{QStringLiteral("cloneRepository:")},
                 VLServicesRepositoryListModel::ActionSelectorsRole);
    QStyleOptionViewItem option;
    // initFrom() sets the state, palette and font metrics but not the item option's font, which
    // paint() measures and draws with, so that is set apart. The width is at least 400, which
    // leaves room for the texts even when the viewport has no size yet.
    option.initFrom(view.viewport());
    option.font = view.font();
    option.widget = &view;
    option.rect = QRect(0, 0, std::max(view.viewport()->width(), 400), height());
    // Sized in physical pixels: at a ratio of 2, a 400 by 79 cell needs an 800 by 158 image. With
    // the ratio set on the image, paint() still works in logical coordinates.
    QImage image(option.rect.size() * view.devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(view.devicePixelRatioF());
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(&painter, option, model.index(0, 0));
}

bool VLServicesRepositoryCellView::editorEvent(QEvent* event, QAbstractItemModel* model,
                                               const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    const QStringList titles = index.data(VLServicesRepositoryListModel::ActionTitlesRole).toStringList();
    const QStringList selectors =
        index.data(VLServicesRepositoryListModel::ActionSelectorsRole).toStringList();
    const bool cloneable = index.data(VLServicesRepositoryListModel::CloneableRole).toBool();
    const QList<QRect> buttons = actionButtonRects(option.rect, titles, option.font);
    for (qsizetype at = 0; at < buttons.size() && at < selectors.size(); ++at)
        if (buttons[at].contains(mouse->position().toPoint())) {
            // A click on a disabled clone button sends nothing but is still consumed, so it does
            // not count as a click on the row beneath.
            if (cloneable || !isCloneSelector(selectors[at]))
                Q_EMIT actionTriggered(index.row(), selectors[at]);
            return true;
        }
    return false;
}
