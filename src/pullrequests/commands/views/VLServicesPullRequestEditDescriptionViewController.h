#pragma once

#include "VLDialogueViewController.h"
#include "VLServicePullRequestUpdateInfo.h"

#include <memory>
#include <optional>

class QPlainTextEdit;
class VLServicePullRequest;

// The description of a stored pull request alone; it starts as stored (or as typed before) and
// cannot be emptied here.
class VLServicesPullRequestEditDescriptionViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // Given an update info, the form comes back with what was typed into it before.
    VLServicesPullRequestEditDescriptionViewController(
        std::shared_ptr<VLServicePullRequest> servicePullRequest,
        const std::optional<VLServicePullRequestUpdateInfo>& updateInfo, QObject* parent = nullptr);
    ~VLServicesPullRequestEditDescriptionViewController() override;

    QString bodyText() const;
    // The description, on the revision the form opened on, so that a service that checks it
    // refuses the edit when someone changed the pull request meanwhile; a form given back goes on
    // the stored revision.
    VLServicePullRequestUpdateInfo servicePullRequestUpdateInfo() const;
    QPlainTextEdit* bodyTextView() const { return m_bodyTextView; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    std::shared_ptr<VLServicePullRequest> m_servicePullRequest;
    QString m_bodyText;
    std::optional<qint64> m_openedVersion;
    QPlainTextEdit* m_bodyTextView = nullptr;
};
