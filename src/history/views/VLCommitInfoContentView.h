#pragma once

#include "VLGitCommit.h"

#include <QWidget>

class QLabel;
class QToolButton;
class VLAvatarImageView;
class VLElidingLabel;

// A compact header of one commit: who committed when, the subject, the author's avatar and, when
// expanded, the message body. A commit without body stays collapsed with its button disabled.
class VLCommitInfoContentView : public QWidget {
    Q_OBJECT
public:
    enum ContentType { Collapsed = 0, Expanded = 1 };

    explicit VLCommitInfoContentView(QWidget* parent = nullptr);

    const VLGitCommit& commit() const { return m_commit; }
    void setCommit(const VLGitCommit& commit);
    ContentType contentType() const { return m_contentType; }
    void setContentType(ContentType contentType);
    void toggleView();

    QLabel* headerLabel() const;
    QLabel* subjectLabel() const { return m_subjectLabel; }
    QLabel* bodyLabel() const { return m_bodyLabel; }
    QToolButton* toggleButton() const { return m_toggleButton; }
    VLAvatarImageView* avatarImageView() const { return m_avatarImageView; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

Q_SIGNALS:
    void contentTypeDidChange();

private:
    void rebuildContent();
    static std::optional<QString> bodyOfCommit(const VLGitCommit& commit);

    VLGitCommit m_commit;
    ContentType m_contentType = Collapsed;
    VLElidingLabel* m_headerLabel = nullptr;
    QLabel* m_subjectLabel = nullptr;
    QLabel* m_bodyLabel = nullptr;
    QToolButton* m_toggleButton = nullptr;
    VLAvatarImageView* m_avatarImageView = nullptr;
};
