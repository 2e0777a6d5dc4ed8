#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// Someone who wrote in a conversation: a comment's author (a name only) or a commit's (a name and
// an e-mail). The conversation's search offers them as suggestions.
struct VLPullRequestsConversationAuthor {
    QString name;
    QString email;

    bool operator==(const VLPullRequestsConversationAuthor& other) const = default;
};

Q_DECLARE_METATYPE(VLPullRequestsConversationAuthor)
