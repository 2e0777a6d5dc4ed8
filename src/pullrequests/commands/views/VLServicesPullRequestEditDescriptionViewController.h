#pragma once

#include "VLDialogueViewController.h"

#include <memory>

class QPlainTextEdit;
class VLServicePullRequest;

// The description of a stored pull request alone; it starts as stored (or as typed before) and
// cannot be emptied here.
class VLServicesPullRequestEditDescriptionViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLServicesPullRequestEditDescriptionViewController(std::shared_ptr<VLServicePullRequest> servicePullRequest,
                                                       const QString& bodyText, QObject* parent = nullptr);
    ~VLServicesPullRequestEditDescriptionViewController() override;

    QString bodyText() const;
    QPlainTextEdit* bodyTextView() const { return m_bodyTextView; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    QString m_bodyText;
    QPlainTextEdit* m_bodyTextView = nullptr;
};
