#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class VLGitFileRevision;
class VLGitRef;
class VLGitRepository;

// The title and subtitle of a main window for each content it shows. Titles are short (mostly the
// repository's display title); the subtitle carries the detail, and the window shows it after the
// title behind an en dash. Stateless; main thread, since it reads records.
class VLWindowTitleManager {
public:
    // What a history shows: its refs' revisions (or the tracking ref of a branch shown with its
    // upstream) and the commits counted, negative while not counted yet.
    struct HistoryStatus {
        QStringList revisions;
        std::optional<QString> trackingRefName;
        qint64 numberOfCommits = -1;
    };

    static QString defaultServicesWindowTitle();
    static QString defaultServicesWindowSubtitle();
    // An account's pages are titled "username (Service)", over what the page lists; the services
    // view gives the values, lying above the window.
    static QString defaultServicesWindowTitleForServiceAccount(const QString& username,
                                                               const QString& serviceName);
    static QString defaultServicesWindowSubtitleForServiceAccount();
    static QString serviceRepositoriesWindowSubtitleForServiceAccount(quint64 numberOfRepositories);
    static QString servicePublicKeysWindowSubtitleForServiceAccount(quint64 numberOfPublicKeys);
    static QString bookmarksWindowTitle();

    static QString workingCopyWindowTitleWithRepository(const VLGitRepository& repository);
    static QString workingCopyWindowSubtitleWithRepository(const VLGitRepository& repository);
    // None without a repository: the window keeps its title.
    static std::optional<QString> historyWindowTitle(const VLGitRepository* repository);
    static std::optional<QString> historyWindowSubtitle(const VLGitRepository* repository,
                                                        const HistoryStatus& status);
    static std::optional<QString> stashesWindowTitle(const VLGitRepository* repository);
    static std::optional<QString> stashesWindowSubtitle(const VLGitRepository* repository,
                                                        quint64 numberOfStashes);
    static QString reflogWindowSubtitleWithRef(const VLGitRef* ref);
    static QString pullRequestsWindowSubtitle();
    static QString fileHistoryWindowSubtitleWithFilePath(const QString& filePath);
    static QString blobWindowSubtitleWithFileRevision(const VLGitFileRevision* fileRevision);
    static QString commitWindowSubtitleWithRevision(const QString& revision);
    static QString treeWindowSubtitleWithRevision(const QString& revision);
    static QString repositorySettingsWindowSubtitle();
    // The settings pages of a remote and a submodule show their repository's title.
    static QString remoteSettingsWindowSubtitleWithRemoteName(const QString& remoteName);
    static QString submoduleSettingsWindowSubtitleWithSubmoduleName(const QString& submoduleName);

    // The bookmark's or repository's name, followed by its distinguishing folder in parentheses
    // where another bookmarked repository goes by the same name.
    static QString displayTitleForRepository(const VLGitRepository& repository);
    static std::optional<QString> displayTitleForRef(const VLGitRef* ref);
    static QString displayTitleForWorkingCopyStatusOfRepository(const VLGitRepository& repository);
    static QString displayTitleForHistoryStatus(const HistoryStatus& status);
    static QString displayTitleForStashesCount(quint64 numberOfStashes);

    // The text a window shows: the title, and the subtitle after an en dash when there is one.
    static QString windowTitleWithSubtitle(const QString& title, const QString& subtitle);
};
