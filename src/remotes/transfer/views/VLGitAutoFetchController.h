#pragma once

#include "VLGitRepositoryObserving.h"
#include "VLRepositoryBackgroundWork.h"
#include "VLUserDefaultsKeyObserving.h"

#include <QDateTime>
#include <QList>
#include <QTimer>
#include <functional>
#include <memory>

class VLGitRemote;
class VLGitRepository;
class VLGitRepositoryObserver;
class VLUserDefaultsKeyObserver;

// Fetches a shown repository's remotes in the background: a first check shortly after a start,
// then one every check period; each fetches the remotes that fetch-all includes whose last fetch
// is older than the user's interval and whose host answers. The interval 0 fetches nothing.
// Changes of the interval or of the remotes restart it. Errors are never shown. Main thread only.
class VLGitAutoFetchController : public VLRepositoryBackgroundWork,
                                 public VLUserDefaultsKeyObserving,
                                 public VLGitRepositoryObserving,
                                 public std::enable_shared_from_this<VLGitAutoFetchController> {
public:
    using Clock = std::function<QDateTime()>;

    explicit VLGitAutoFetchController(std::shared_ptr<VLGitRepository> repository);
    ~VLGitAutoFetchController() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    bool isAutoFetching() const { return m_autoFetching; }
    // 10 s and 160 s; settable before a start.
    void setInitialFetchDelay(int milliseconds) { m_initialFetchDelay = milliseconds; }
    void setCheckTimeInterval(int milliseconds) { m_checkTimeInterval = milliseconds; }
    // What "now" is for the age of a last fetch.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    void startAutoFetchingRemotes();
    void stopAutoFetchingRemotes();
    void restartAutoFetchingRemotes();

    void startBackgroundWork() override { startAutoFetchingRemotes(); }
    void stopBackgroundWork() override { stopAutoFetchingRemotes(); }
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;

private:
    static double fetchTimeIntervalFromUserDefaults();
    QList<std::shared_ptr<VLGitRemote>> fetchableRemotes() const;
    void fetchRemotes();

    const std::shared_ptr<VLGitRepository> m_repository;
    bool m_autoFetching = false;
    bool m_initialFetchComplete = false;
    int m_initialFetchDelay = 10000;
    int m_checkTimeInterval = 160000;
    double m_fetchTimeInterval = 0;
    QList<std::shared_ptr<VLGitRemote>> m_remotesToFetch;
    QTimer m_initialFetchTimer;
    QTimer m_fetchTimer;
    std::unique_ptr<VLUserDefaultsKeyObserver> m_userDefaultsObserver;
    std::unique_ptr<VLGitRepositoryObserver> m_repositoryObserver;
    Clock m_clock = [] { return QDateTime::currentDateTimeUtc(); };
};
