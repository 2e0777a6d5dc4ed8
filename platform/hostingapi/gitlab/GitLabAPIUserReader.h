#pragma once

#include "GitLabAPIUser.h"

#include <QHash>
#include <QJsonValue>

// The users of one answer, each read once: a page of notes or merge requests names the same few
// authors again and again, and reading a user (two addresses) costs more than the rest of a note.
class GitLabAPIUserReader {
public:
    // As GitLabAPIUser::fromJSON; a user whose ID this answer named before is taken as read then.
    std::optional<GitLabAPIUser> userFromJSON(const QJsonValue& value);

private:
    QHash<qint64, GitLabAPIUser> m_users;
};
