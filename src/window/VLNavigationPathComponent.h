#pragma once

#include <QString>
#include <QUrl>

// The kinds of navigation path entries, with their given numbers.
enum class VLNavigationPathComponentType : qint64 {
    Label = 0,
    Repositories = 1,
    Repository = 2,
    Submodule = 3,
    Folder = 4,
    File = 5,
    Revision = 6,
    Branch = 7,
    Tag = 8,
    RemoteBranch = 9,
    WorkingCopy = 10,
    History = 11,
    Stashes = 12,
    Reflog = 13,
    RepositorySettings = 14,
    RemoteSettings = 15,
    SubmoduleSettings = 16,
    FileHistory = 17,
    BlobView = 18,
    TreeView = 19,
    CommitView = 20,
    PullRequests = 21,
};

// One entry of a navigation path: what the navigation bar shows and where a click leads (no URL:
// the entry cannot be opened).
class VLNavigationPathComponent {
public:
    VLNavigationPathComponent(VLNavigationPathComponentType type, const QString& title,
                              const QUrl& navigationURL = {});

    VLNavigationPathComponentType type() const { return m_type; }
    void setType(VLNavigationPathComponentType type) { m_type = type; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QUrl& navigationURL() const { return m_navigationURL; }
    void setNavigationURL(const QUrl& URL) { m_navigationURL = URL; }
    // Equal for equal title, type and URL; only compared for equality.
    QString hashStringValue() const;

private:
    VLNavigationPathComponentType m_type;
    QString m_title;
    QUrl m_navigationURL;
};
