#pragma once

#include <QByteArray>
#include <mutex>
#include <optional>

// The description file a write replaced, for its undo: taken by the write on the repository's
// queue and read by the undo, which that queue runs after it, whichever thread each runs on.
class VLGitReplacedDescription {
public:
    // The file's bytes, none when there was no file.
    void take(std::optional<QByteArray> contents);
    // False until the write took it: one that failed first changed nothing.
    bool isTaken() const;
    std::optional<QByteArray> contents() const;

private:
    mutable std::mutex m_mutex;
    bool m_isTaken = false;
    std::optional<QByteArray> m_contents;
};
