#pragma once

#include "NotificationCenter.h"
#include "VLViewController.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class VLGitRepository;
class VLGitWorkingCopyActivity;

// The panel shown in place of a repository's file list while a working-copy change runs: title,
// icon, progress and message of the repository's current activity, and a button that cancels it.
class VLWorkingCopyProgressViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLWorkingCopyProgressViewController(const std::shared_ptr<VLGitRepository>& repository,
                                                 QObject* parent = nullptr);
    ~VLWorkingCopyProgressViewController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    // None for kinds of change without a title.
    static QString titleForWorkingCopyActivity(const VLGitWorkingCopyActivity* activity);
    static QString imageNameForWorkingCopyActivity(const VLGitWorkingCopyActivity* activity);

    // Cancels the running working-copy action of the current activity, if any.
    void cancelAction();

    QString titleText() const;
    QString progressMessage() const;
    int progressPercent() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;

private:
    void showActivity(bool includingTitle);

    const std::shared_ptr<VLGitRepository> m_repository;
    ObserverToken m_progressToken;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_titleLabel = nullptr;
    QProgressBar* m_progressBar = nullptr;
    QLabel* m_messageLabel = nullptr;
    QPushButton* m_cancelButton = nullptr;
};
