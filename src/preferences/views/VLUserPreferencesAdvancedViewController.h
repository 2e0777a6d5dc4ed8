#pragma once

#include "VLGitRepositoryFinderObserver.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class KDOpenPanel;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

// The Advanced pane: the quick-open switch, the folders the repository finder ignores (folded
// away while quick open is off) and the finder's progress and result line.
class VLUserPreferencesAdvancedViewController : public VLViewController,
                                                public VLGitRepositoryFinderObserving {
    Q_OBJECT
public:
    explicit VLUserPreferencesAdvancedViewController(QObject* parent = nullptr);
    ~VLUserPreferencesAdvancedViewController() override;

    // Why a folder may not be ignored, empty where it may: it is ignored already, or it is a search
    // path or one of their ancestors, compared by whole path components ("Dev" is no ancestor of
    // "Development").
    static QString refusalToIgnoreFilePath(const QString& path, const QStringList& ignoredFilePaths,
                                           const QStringList& searchPaths);
    static QString resultSummary(qint64 repositoryCount, qint64 directoryCount);

    KDOpenPanel* openPanel() const { return m_openPanel.get(); }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    void repositoryFinderDidStartGathering() override;
    void repositoryFinderDidStartProcessing() override;
    void repositoryFinderDidStopProcessing() override;

private:
    void reloadIgnoredFilePaths();
    void configureConfigurationViewContainer(bool animated);
    void updateButtons();
    void updateProgress();
    void updateResultSummary();
    void addIgnoredFilePath();
    void removeIgnoredFilePath();

    VLGitRepositoryFinderObserver m_repositoryFinderObserver;
    std::unique_ptr<KDOpenPanel> m_openPanel;
    QPointer<QCheckBox> m_quickOpenEnabledButton;
    QPointer<QWidget> m_configurationViewsContainer;
    QPointer<QListWidget> m_ignorePathsTableView;
    QPointer<QPushButton> m_addIgnoredFilePathButton;
    QPointer<QPushButton> m_removeIgnoredFilePathButton;
    QPointer<QLabel> m_refusalLabel;
    QPointer<QProgressBar> m_progressIndicator;
    QPointer<QLabel> m_resultLabel;
};
