#include "VLPullRequestsConversationCellDelegate.h"

#include "KDMarkdown.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationModel.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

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
    QStyle* style = base.widget ? base.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &base, painter, base.widget);
    painter->save();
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
    painter->drawText(QRect(rect.left(), rect.top(), rect.width(), option.fontMetrics.height()), Qt::AlignLeft,
                      byline(index));
    KDMarkdown* document = documentForIndex(index, rect.width());
    painter->translate(rect.left(), rect.top() + option.fontMetrics.height() + 4);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette;
    context.palette.setColor(QPalette::Text, palette.color(QPalette::Text));
    document->documentLayout()->draw(painter, context);
    painter->restore();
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
