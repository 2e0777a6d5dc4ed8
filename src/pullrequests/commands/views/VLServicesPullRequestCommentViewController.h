#pragma once

#include "VLDialogueViewController.h"

#include <memory>

class QLabel;
class QPlainTextEdit;
class VLServiceAccount;
class VLServicePullRequest;
class VLServicePullRequestComment;

// The text of a new comment on a pull request, of a reply to one, or of an edit of a stored comment. The text
// goes as typed; submit waits for a text and, for a new comment, an account ("No service accounts").
class VLServicesPullRequestCommentViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // No comment: a new one.
    VLServicesPullRequestCommentViewController(
        std::shared_ptr<VLServicePullRequest> servicePullRequest,
        std::shared_ptr<VLServicePullRequestComment> servicePullRequestComment, const QString& bodyText,
        std::shared_ptr<VLServicePullRequestComment> parentComment = nullptr, QObject* parent = nullptr);
    ~VLServicesPullRequestCommentViewController() override;

    const std::shared_ptr<VLServiceAccount>& selectedAccount() const { return m_selectedAccount; }
    QString bodyText() const;
    QPlainTextEdit* bodyField() const { return m_bodyField; }
    QLabel* accountLabel() const { return m_accountLabel; }

    bool validatesSubmitButton() const override;
    QString unsentTextWarning() const override;

protected:
    QWidget* loadContentView() override;

private:
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    std::shared_ptr<VLServicePullRequestComment> m_servicePullRequestComment;
    std::shared_ptr<VLServicePullRequestComment> m_parentComment;
    std::shared_ptr<VLServiceAccount> m_selectedAccount;
    QString m_bodyText;
    QPlainTextEdit* m_bodyField = nullptr;
    QLabel* m_accountLabel = nullptr;
};
