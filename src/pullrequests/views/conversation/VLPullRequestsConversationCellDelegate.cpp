/*
 * Sizes, paints and handles clicks on the conversation's rows, reading what they show from the
 * model's roles and choosing the layout by the row's kind. sizeHint(), paint() and editorEvent()
 * each work out the same geometry: a margin, the title or byline, a gap of 4, then what stands
 * below. A change to one must therefore be made in the others. Rendered markdown comes from
 * documentForIndex(), whose cache also serves the list of links. Clicks on buttons and signature
 * marks leave as signals, while links in a text are opened here.
 */
#include "VLPullRequestsConversationCellDelegate.h"

#include "KDMarkdown.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationModel.h"
#include "VLPullRequestsViewStyles.h"
#include "VLViewStyles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTreeView>
#include <QtMath>

// One cached rendering, with the text it was made from and the width it was last laid out at;
// documentForIndex() compares both to decide what has to be done again.
struct VLPullRequestsConversationCellDelegate::Document {
    QString body;
    std::unique_ptr<KDMarkdown> document;
    // -1 means that no width has been set yet.
    qreal width = -1;
};

namespace {

using Kind = VLPullRequestsConversationItem::Kind;

Kind kindOf(const QModelIndex& index)
{
    return Kind(index.data(VLPullRequestsConversationModel::KindRole).toInt());
}

bool hasMarkdown(Kind kind)
{
    return kind == Kind::Body || kind == Kind::Comment;
}

// What an empty description or a deleted comment shows instead, in the secondary colour.
QString placeholderForIndex(const QModelIndex& index)
{
    // Asked for markdown rows only, so whatever is not the description is a comment.
    return kindOf(index) == Kind::Body ? VLPullRequestsConversationCellDelegate::tr("No description given")
                                       : VLPullRequestsConversationCellDelegate::tr("This comment has been deleted.");
}

// The width a row is drawn at: the tree asks for sizes with no width of its own, so a text laid
// out at a guessed width would make the row as tall as a narrow column needs.
int rowWidth(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    const auto* tree = qobject_cast<const QTreeView*>(option.widget);
    if (!tree)
        return option.rect.width();
    // Each ancestor takes one indentation, and decorated root rows take one more. A child of a
    // top-level row in a decorated tree, with an indentation of 20 and a column of 500, is drawn
    // 500 - 2 * 20 = 460 wide.
    int depth = tree->rootIsDecorated() ? 1 : 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return tree->columnWidth(0) - depth * tree->indentation();
}

QFont headerTitleFont(const QFont& font)
{
    QFont title = font;
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.2);
    return title;
}

// The title wraps rather than being cut off: the list's row shortens it, and a long title is read
// whole nowhere else. Returns the height of its lines.
qreal layOutTitle(QTextLayout& layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    // createLine() gives an invalid line once the text is used up, which ends the loop. Each line
    // has to get its width before its height is read, since the width decides what fits on it.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

} // namespace

int VLPullRequestsConversationCellDelegate::headerTitleHeight(const QStyleOptionViewItem& option,
                                                              const QModelIndex& index, int width)
{
    // Font and width have to be those paint() lays the title out with; otherwise the title could
    // wrap into more lines than sizeHint() left room for.
    QTextLayout layout(index.data().toString(), headerTitleFont(option.font));
    return qMax(HeaderLineHeight, qCeil(layOutTitle(layout, headerTitleWidth(index, width))));
}

int VLPullRequestsConversationCellDelegate::headerTitleWidth(const QModelIndex& index, int width)
{
    // The assignees' avatars stand at the end of the title's first line.
    const int assignees = int(index.data(VLPullRequestsConversationModel::AssigneesRole).toList().size());
    // Two assignees take 2 * (20 + 2) + 8 = 52, so a width of 400 leaves 348 for every line of the
    // title, not just the first. The lower bound of 1 keeps the width positive when many avatars
    // stand in a narrow row.
    return qMax(1, width - (assignees ? assignees * (AssigneeAvatarSize + AssigneeSpacing) + Margin : 0));
}

VLPullRequestsConversationCellDelegate::VLPullRequestsConversationCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

VLPullRequestsConversationCellDelegate::~VLPullRequestsConversationCellDelegate() = default;

void VLPullRequestsConversationCellDelegate::clearDocuments()
{
    // Pointers handed out by documentForIndex() are invalid after this. A row that is still shown
    // gets a new document at its next size request or painting.
    m_documents.clear();
}

// The cache owns the returned document: it goes away when the row's text changes or the cache is
// cleared, so callers use it at once and don't keep it. Null is returned only for rows without
// markdown.
KDMarkdown* VLPullRequestsConversationCellDelegate::documentForIndex(const QModelIndex& index, qreal width) const
{
    if (!hasMarkdown(kindOf(index)))
        return nullptr;
    const QString identifier = index.data(VLPullRequestsConversationModel::IdentifierRole).toString();
    QString body = index.data(VLPullRequestsConversationModel::BodyRole).toString();
    // The placeholder is cached as if it were the body, so it is measured and wrapped like other
    // text, and the entry is rendered anew as soon as a real body differs from it.
    if (body.isEmpty())
        body = placeholderForIndex(index);
    // An identifier not seen before gets a null entry here, which the next test fills.
    std::shared_ptr<Document>& entry = m_documents[identifier];
    if (!entry || entry->body != body) {
        entry = std::make_shared<Document>();
        entry->body = body;
        entry->document = std::make_unique<KDMarkdown>(body);
        entry->document->setDocumentMargin(0);
    }
    // sizeHint() and paint() both take a margin off each side, so as long as the row is drawn at
    // the width it was measured at, the layout is done once for both.
    if (entry->width != width) {
        entry->document->setTextWidth(width);
        entry->width = width;
    }
    return entry->document.get();
}

QList<QUrl> VLPullRequestsConversationCellDelegate::openableLinksForIndex(const QModelIndex& index) const
{
    QList<QUrl> links;
    // Links do not depend on the width: the one the row was last laid out at is kept.
    const auto shown =
        m_documents.value(index.data(VLPullRequestsConversationModel::IdentifierRole).toString());
    // A row without a cached document passes -1, which equals the width of a new Document, so no
    // layout width is set just to read the links.
    const KDMarkdown* document = documentForIndex(index, shown ? shown->width : -1);
    if (!document)
        return links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            // A fragment ends where the character format changes, so a link that is partly bold
            // comes as several fragments with the same address; the contains() test lists it once.
            const QUrl link(fragment.fragment().charFormat().anchorHref());
            if (KDMarkdown::isOpenableLinkURL(link) && !links.contains(link))
                links.append(link);
        }
    return links;
}

QSize VLPullRequestsConversationCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // rowWidth() can be very small or even negative for a nested row in a narrow column. With at
    // least 100, the inner width below is never less than 100 - 2 * 8 = 84.
    const int width = qMax(100, rowWidth(option, index));
    const int line = option.fontMetrics.height();
    switch (kindOf(index)) {
    case Kind::Header:
        // With a title of one line and a text line of 16 this is 16 + 20 + 4 + 16 = 56. The info
        // line is counted even when its text is empty.
        return {width, 2 * Margin + headerTitleHeight(option, index, width - 2 * Margin) + 4 + line};
    case Kind::Body:
    case Kind::Comment: {
        // Not null here, as both kinds have markdown.
        const KDMarkdown* document = documentForIndex(index, width - 2 * Margin);
        return {width, 2 * Margin + line + 4 + int(document->documentLayout()->documentSize().height())};
    }
    case Kind::Spacer:
        return {width, 8};
    case Kind::CommitGroup:
    case Kind::Commit:
    case Kind::AddComment:
    case Kind::Root:
        break;
    }
    // Rows of one line take a single margin on top of the text height, 16 + 8 = 24, instead of one
    // above and one below.
    return {width, line + Margin};
}

// Painting and hit testing both take the mark's place from here, so a click lands where the mark
// was drawn. In a row at 0,0 that is 300 wide and 24 high, right() is 299, so the mark starts at x
// = 299 - 8 - 16 = 275 and y = (24 - 16) / 2 = 4.
QRect VLPullRequestsConversationCellDelegate::signatureRect(const QRect& rowRect)
{
    constexpr int side = 16;
    return QRect(rowRect.right() - Margin - side, rowRect.top() + (rowRect.height() - side) / 2, side, side);
}

QList<std::pair<QString, QRect>> VLPullRequestsConversationCellDelegate::actionRects(const QStyleOptionViewItem& option,
                                                                                     const QModelIndex& index) const
{
    QList<std::pair<QString, QRect>> rects;
    if (!hasMarkdown(kindOf(index)))
        return rects;
    const QRect rect = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    int right = rect.right();
    const QStringList commands = index.data(VLPullRequestsConversationModel::ActionsRole).toStringList();
    // Placed from the right edge, last command first, but prepended, so the result is in the order
    // of the commands and its first entry is the leftmost button. paint() relies on that to end
    // the byline before it.
    for (auto command = commands.crbegin(); command != commands.crend(); ++command) {
        const int width = option.fontMetrics.horizontalAdvance(VLPullRequestsConversationModel::titleForRowAction(*command));
        // QRect::right() is the last pixel inside the rectangle, hence the + 1. With right at 291,
        // a last button 36 wide covers 256 to 291; the next one to its left then ends at 291 - 36
        // - 10 = 245.
        rects.prepend({*command, QRect(right - width + 1, rect.top(), width, option.fontMetrics.height())});
        right -= width + ActionSpacing;
    }
    return rects;
}

void VLPullRequestsConversationCellDelegate::paintAssignees(QPainter* painter, const QRect& rect, const QModelIndex& index,
                                                            const QWidget* widget) const
{
    const QVariantList assignees = index.data(VLPullRequestsConversationModel::AssigneesRole).toList();
    // The last avatar has no spacing after it, so one spacing is given back and the row of avatars
    // ends flush with the rectangle. For two assignees in a width of 300 starting at 0, the first
    // stands at 300 - 2 * 22 + 2 = 258 and the second at 280, ending at 299.
    int left = rect.right() + 1 - int(assignees.size()) * (AssigneeAvatarSize + AssigneeSpacing) + AssigneeSpacing;
    for (const QVariant& assignee : assignees) {
        const QVariantMap values = assignee.toMap();
        const QRect avatarRect(left, rect.top(), AssigneeAvatarSize, AssigneeAvatarSize);
        if (const QImage avatar = m_avatarImages.imageForURL(values.value(QStringLiteral("avatarURL")).toUrl(), widget); !avatar.isNull()) {
            painter->drawImage(avatarRect, avatar);
        } else {
            // Until its picture is here, an assignee is the first letter of the name on a disc.
            painter->setPen(Qt::NoPen);
            // The pen and brush stay changed on the painter. paint() has saved its state before
            // and sets its own pen before drawing the title.
            painter->setBrush(QColor(0x9e, 0x9e, 0x9e));
            painter->drawEllipse(avatarRect);
            painter->setPen(Qt::white);
            painter->drawText(avatarRect, Qt::AlignCenter, values.value(QStringLiteral("name")).toString().left(1).toUpper());
        }
        left += AssigneeAvatarSize + AssigneeSpacing;
    }
}

void VLPullRequestsConversationCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    // Only the header uses this filled-in copy, since it calls the style itself. The other rows
    // pass the option on to QStyledItemDelegate::paint(), which fills in its own.
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    const Kind kind = kindOf(index);
    if (kind == Kind::Commit) {
        const QIcon mark = index.data(VLPullRequestsConversationModel::SignatureIconRole).value<QIcon>();
        // With a mark the text ends one margin before it, so a long commit title is shortened
        // there and not drawn beneath it; without one the text has the whole row.
        QStyleOptionViewItem text = option;
        if (!mark.isNull())
            text.rect.setRight(signatureRect(option.rect).left() - Margin);
        QStyledItemDelegate::paint(painter, text, index);
        if (!mark.isNull())
            mark.paint(painter, signatureRect(option.rect));
        return;
    }
    if (kind == Kind::AddComment) {
        // Drawn as the link it is, dimmed while no comment can be written.
        QStyleOptionViewItem link = option;
        // The model lists a command for this row only when the repository's configured account can
        // write, so an empty list is the sign to dim it.
        const bool writable =
            !index.data(VLPullRequestsConversationModel::ActionsRole).toStringList().isEmpty();
        // Text is the colour role for items that are not selected, and the model's flags keep this
        // row from being selected.
        link.palette.setColor(QPalette::Text,
                              option.palette.color(writable ? QPalette::Link : QPalette::PlaceholderText));
        QStyledItemDelegate::paint(painter, link, index);
        return;
    }
    if (!hasMarkdown(kind) && kind != Kind::Header) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // Without its text the style draws only the item's background and selection; the header's
    // title is laid out below, since it may take several lines.
    base.text.clear();
    // Both ways out from here restore the painter, the header's before its early return. Otherwise
    // the translation, fonts and pens set below would carry over to whatever is painted next.
    painter->save();
    if (kind == Kind::Header) {
        QStyle* style = base.widget ? base.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);
    } else {
        // What people wrote stands on its own background, also when selected.
        const VLPullRequestsViewStyles& styles = VLViewStyles::styles<VLPullRequestsViewStyles>();
        painter->fillRect(option.rect, option.state & QStyle::State_Selected ? styles.conversationViewSelectionColor
                                                                             : styles.conversationViewEventBackgroundColor);
    }
    const QRect rect = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    const QPalette& palette = option.palette;
    if (kind == Kind::Header) {
        paintAssignees(painter, QRect(rect.left(), rect.top(), rect.width(), AssigneeAvatarSize), index, option.widget);
        QTextLayout title(index.data().toString(), headerTitleFont(option.font));
        const qreal titleHeight = layOutTitle(title, headerTitleWidth(index, rect.width()));
        // A title 16 high is drawn (20 - 16) / 2 = 2 below the top of its line. One higher than 20
        // starts at the top and pushes the info line down by the same height that sizeHint() has
        // counted.
        const int titleBottom = rect.top() + qMax(HeaderLineHeight, qCeil(titleHeight));
        painter->setPen(palette.color(QPalette::Text));
        // A title of one line stands in the middle of its line, as the avatars beside it do.
        title.draw(painter,
                   QPointF(rect.left(), rect.top() + qMax(0.0, (HeaderLineHeight - titleHeight) / 2)));
        painter->setFont(option.font);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(QRect(rect.left(), titleBottom + 4, rect.width(), option.fontMetrics.height()),
                          Qt::AlignLeft, index.data(VLPullRequestsConversationModel::InfoRole).toString());
        painter->restore();
        return;
    }
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setPen(palette.color(QPalette::Text));
    const int lineHeight = option.fontMetrics.height();
    int bylineLeft = rect.left();
    // Until the picture is there the byline starts at the margin, then it moves right by the
    // avatar and 4. The avatar is as high as the text line, so the row's height stays the same.
    if (const QImage avatar = m_avatarImages.imageForURL(index.data(VLPullRequestsConversationModel::AvatarURLRole).toUrl(), option.widget);
        !avatar.isNull()) {
        painter->drawImage(QRect(bylineLeft, rect.top(), lineHeight, lineHeight), avatar);
        bylineLeft += lineHeight + 4;
    }
    const auto actions = actionRects(option, index);
    // The byline stops one spacing before the leftmost button. It is shortened with the metrics of
    // the bold font it is drawn in, as those of the plain font could let it run too far.
    const int bylineRight = actions.isEmpty() ? rect.right() : actions.first().second.left() - ActionSpacing;
    painter->drawText(
        QRect(bylineLeft, rect.top(), bylineRight - bylineLeft, lineHeight), Qt::AlignLeft,
        QFontMetrics(bold).elidedText(index.data(VLPullRequestsConversationModel::TitleRole).toString(),
                                      Qt::ElideRight, bylineRight - bylineLeft));
    // Back to the plain font, with which actionRects() measured the labels.
    painter->setFont(option.font);
    painter->setPen(palette.color(QPalette::Link));
    for (const auto& [command, actionRect] : actions)
        painter->drawText(actionRect, Qt::AlignLeft, VLPullRequestsConversationModel::titleForRowAction(command));
    KDMarkdown* document = documentForIndex(index, rect.width());
    // The document draws itself from 0,0, so the painter is moved to where the text begins.
    // editorEvent() takes the same offset off the mouse position.
    painter->translate(rect.left(), rect.top() + option.fontMetrics.height() + 4);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    // Asked of the model again, because the document already holds the placeholder and no longer
    // tells an empty body from a written one.
    const bool placeholder = index.data(VLPullRequestsConversationModel::BodyRole).toString().isEmpty();
    context.palette.setColor(QPalette::Text, palette.color(placeholder ? QPalette::PlaceholderText : QPalette::Text));
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

bool VLPullRequestsConversationCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                         const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Each case tests the event's type before it casts to QMouseEvent; other events reach this
    // method too.
    if (event->type() == QEvent::MouseButtonRelease && kindOf(index) == Kind::Commit &&
        index.data(VLPullRequestsConversationModel::CanShowSignatureRole).toBool()) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && signatureRect(option.rect).contains(mouse->position().toPoint())) {
            Q_EMIT signatureClicked(index, signatureRect(option.rect));
            return true;
        }
    }
    // The row as a whole is the button, so the position of the click does not matter.
    if (event->type() == QEvent::MouseButtonRelease && kindOf(index) == Kind::AddComment &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Q_EMIT rowActionClicked(index, QStringLiteral("addComment:"));
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && hasMarkdown(kindOf(index))) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Buttons come before links, and their rectangles are worked out from the option again, so
        // they match the painted ones if the option is the same.
        for (const auto& [command, actionRect] : actionRects(option, index))
            if (mouse->button() == Qt::LeftButton && actionRect.contains(mouse->position().toPoint())) {
                Q_EMIT rowActionClicked(index, command);
                return true;
            }
        const QRect rect = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
        KDMarkdown* document = documentForIndex(index, rect.width());
        // The reverse of the translation in paint(). In a row whose top is 100 and left is 0, with
        // a text line of 16, the text begins at 8, 100 + 8 + 16 + 4 = 128; a click at 50,140 is
        // the point 42,12 of the document.
        const QPointF point = mouse->position() - QPointF(rect.left(), rect.top() + option.fontMetrics.height() + 4);
        const QUrl link(document->documentLayout()->anchorAt(point));
        // Only web links open from service text.
        if (KDMarkdown::isOpenableLinkURL(link)) {
            QDesktopServices::openUrl(link);
            return true;
        }
    }
    // Also reached by releases that hit no button, mark or openable link, so they keep the
    // ordinary behaviour of an item view.
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
