#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <sys/types.h>

class QFile;

// Folders of one kind that Velto makes for itself in the temporary location, each named
// "<prefix><pid>-<six random characters>" by mkdtemp: mode 0700, and a name nobody can take first.
// The clean-ups touch only such folders: real folders (a link is never followed, at any depth)
// owned by the user, of this process or of one that no longer runs, and in use by nobody. Any thread.
class PrivateTemporaryFolders {
public:
    explicit PrivateTemporaryFolders(QString prefix);

    // TMPDIR, else /tmp, as it is at the moment of the call.
    static QString location();

    // A new folder; none with the system's reason in failureReason.
    std::optional<QString> makeFolder(QString* failureReason = nullptr) const;
    // A new file `name` in `folder`, open for reading and writing and locked: the folder is in use
    // for as long as a process holds it open, this one or a child that was handed the descriptor
    // (a tool still open after Velto was killed), and no clean-up removes it meanwhile. None with
    // the system's reason in failureReason.
    static std::unique_ptr<QFile> makeInUseFile(const QString& folder, const QString& name,
                                                QString* failureReason = nullptr);
    // The folders of processes that ended without removing theirs (a crash, a kill).
    void removeLeftoverFolders() const;
    // This process's folders, at quit.
    void removeOwnFolders() const;
    // The folders a process holds in use now, this one or another (a tool still open after Velto
    // was killed).
    QStringList foldersInUse() const;

    // Removes the file or the folder with everything below it; a link anywhere goes itself, never
    // its target. False when something stayed.
    static bool removeWithoutFollowingLinks(const QString& path);

private:
    void removeFolders(bool ofThisProcess) const;
    // Each of this kind's folders in the temporary location that the user owns (a real folder),
    // with the location's descriptor and the process named in it.
    void
    listFolders(const std::function<void(int descriptor, const QByteArray& name, pid_t pid)>& visit) const;

    const QString m_prefix;
};
