#pragma once

#include "VLPullRequestsAvatarImages.h"

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <QUrl>
#include <memory>

class KDMarkdown;

// Draws the conversation's rows. A description or comment is rendered from its markdown once per
// text (keyed by row identifier and text) and laid out once per width, so painting and height
// requests reuse the same document.
class VLPullRequestsConversationCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit VLPullRequestsConversationCellDelegate(QObject* parent = nullptr);
    ~VLPullRequestsConversationCellDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

    // The rendered document of that row at that text width, made or laid out only when needed.
    KDMarkdown* documentForIndex(const QModelIndex& index, qreal width) const;
    // The web links of a description's or comment's text, each once, in reading order.
    QList<QUrl> openableLinksForIndex(const QModelIndex& index) const;
    // Forgets the documents of rows no longer shown.
    void clearDocuments();

    // Where a description's or comment's buttons stand in the row (its commands, right to left
    // from the row's edge, on the line of its author).
    QList<std::pair<QString, QRect>> actionRects(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The signature mark of a commit row.
    static QRect signatureRect(const QRect& rowRect);

Q_SIGNALS:
    // A row's button: one of a description's or comment's commands, or the add-comment row itself.
    void rowActionClicked(const QModelIndex& index, const QString& command);
    void signatureClicked(const QModelIndex& index, const QRect& markRect);

private:
    struct Document;

    // The avatar once loaded (HTTP(S) only); asks for it the first time and repaints.
    void paintAssignees(QPainter* painter, const QRect& rect, const QModelIndex& index, const QWidget* widget) const;

    // The height of the header's title laid out in the row's inner width, at least a line's; the
    // width left to it beside the assignees.
    static int headerTitleHeight(const QStyleOptionViewItem& option, const QModelIndex& index, int width);
    static int headerTitleWidth(const QModelIndex& index, int width);

    static constexpr int Margin = 8;
    static constexpr int HeaderLineHeight = 20;
    static constexpr int AssigneeAvatarSize = 20;
    static constexpr int AssigneeSpacing = 2;
    static constexpr int ActionSpacing = 10;

    mutable QHash<QString, std::shared_ptr<Document>> m_documents;
    mutable VLPullRequestsAvatarImages m_avatarImages;
};
