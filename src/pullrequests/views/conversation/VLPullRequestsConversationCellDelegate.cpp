#include "VLPullRequestsConversationCellDelegate.h"

#include "KDMarkdown.h"
#include "VLPullRequestsConversationItem.h"
#include "VLAvatarImageLoader.h"
#include "VLPullRequestsConversationModel.h"
#include "VLPullRequestsViewStyles.h"
#include "VLViewStyles.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

struct VLPullRequestsConversationCellDelegate::Document {
    QString body;
    std::unique_ptr<KDMarkdown> document;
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

QString byline(const QModelIndex& index)
{
    const QDateTime date = index.data(VLPullRequestsConversationModel::DateRole).toDateTime();
    return index.data(VLPullRequestsConversationModel::UsernameRole).toString() + QStringLiteral(" · ") +
           QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
}

} // namespace

VLPullRequestsConversationCellDelegate::VLPullRequestsConversationCellDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

VLPullRequestsConversationCellDelegate::~VLPullRequestsConversationCellDelegate() = default;

void VLPullRequestsConversationCellDelegate::clearDocuments()
{
    m_documents.clear();
}

KDMarkdown* VLPullRequestsConversationCellDelegate::documentForIndex(const QModelIndex& index, qreal width) const
{
    if (!hasMarkdown(kindOf(index)))
        return nullptr;
    const QString identifier = index.data(VLPullRequestsConversationModel::IdentifierRole).toString();
    const QString body = index.data(VLPullRequestsConversationModel::BodyRole).toString();
    std::shared_ptr<Document>& entry = m_documents[identifier];
    if (!entry || entry->body != body) {
        entry = std::make_shared<Document>();
        entry->body = body;
        entry->document = std::make_unique<KDMarkdown>(body);
        entry->document->setDocumentMargin(0);
    }
    if (entry->width != width) {
        entry->document->setTextWidth(width);
        entry->width = width;
    }
    return entry->document.get();
}

QSize VLPullRequestsConversationCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int width = qMax(100, option.rect.width());
    const int line = option.fontMetrics.height();
    switch (kindOf(index)) {
    case Kind::Header:
        return {width, 2 * Margin + HeaderLineHeight + 4 + line};
    case Kind::Body:
    case Kind::Comment: {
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
    return {width, line + Margin};
}

void VLPullRequestsConversationCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                                   const QModelIndex& index) const
{
    QStyleOptionViewItem base = option;
    initStyleOption(&base, index);
    const Kind kind = kindOf(index);
    if (!hasMarkdown(kind) && kind != Kind::Header) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    base.text.clear();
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
        QFont title = option.font;
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.2);
        painter->setFont(title);
        painter->setPen(palette.color(QPalette::Text));
        painter->drawText(QRect(rect.left(), rect.top(), rect.width(), HeaderLineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(title).elidedText(index.data().toString(), Qt::ElideRight, rect.width()));
        painter->setFont(option.font);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(QRect(rect.left(), rect.top() + HeaderLineHeight + 4, rect.width(), option.fontMetrics.height()),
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
    if (const QImage avatar = avatarForIndex(index, option.widget); !avatar.isNull()) {
        painter->drawImage(QRect(bylineLeft, rect.top(), lineHeight, lineHeight), avatar);
        bylineLeft += lineHeight + 4;
    }
    painter->drawText(QRect(bylineLeft, rect.top(), rect.right() - bylineLeft, lineHeight), Qt::AlignLeft,
                      byline(index));
    KDMarkdown* document = documentForIndex(index, rect.width());
    painter->translate(rect.left(), rect.top() + option.fontMetrics.height() + 4);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    context.palette.setColor(QPalette::Text, palette.color(QPalette::Text));
    document->documentLayout()->draw(painter, context);
    painter->restore();
}

QImage VLPullRequestsConversationCellDelegate::avatarForIndex(const QModelIndex& index, const QWidget* widget) const
{
    const QUrl url = index.data(VLPullRequestsConversationModel::AvatarURLRole).toUrl();
    if (url.isEmpty())
        return {};
    if (const auto cached = m_avatars.constFind(url); cached != m_avatars.constEnd())
        return *cached;
    // A null image until the load ends, so that each address is asked for once.
    m_avatars.insert(url, QImage());
    QPointer<const QWidget> view(widget);
    QPointer<const VLPullRequestsConversationCellDelegate> self(this);
    VLAvatarImageLoader::sharedLoader().loadImage(url, [self, view, url](const QImage& image) {
        if (!self || image.isNull())
            return;
        self->m_avatars.insert(url, image);
        if (view)
            const_cast<QWidget*>(view.data())->update();
    });
    return {};
}

bool VLPullRequestsConversationCellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                                         const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease && hasMarkdown(kindOf(index))) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QRect rect = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
        KDMarkdown* document = documentForIndex(index, rect.width());
        const QPointF point = mouse->position() - QPointF(rect.left(), rect.top() + option.fontMetrics.height() + 4);
        const QUrl link(document->documentLayout()->anchorAt(point));
        // Only web links open from service text.
        if (KDMarkdown::isOpenableLinkURL(link)) {
            QDesktopServices::openUrl(link);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
