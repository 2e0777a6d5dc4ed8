#pragma once

#include <QByteArray>

// A `git fast-import` stream of a history like a busy project's, the same for the same seed: a
// main line into which topic branches of 1 to 20 commits are merged, a tag every 1,000 commits,
// messages with bodies. With `secondRoot`, a branch with a root of its own is merged in halfway.
// With `longLivedFileEvery`, one commit of the main line in that many also changes "long-lived.txt".
QByteArray makeMergedHistoryStream(int commitCount, unsigned seed = 7, bool secondRoot = false,
                                   int longLivedFileEvery = 0);

// A `git fast-import` stream of a main line with `topicCount` topic branches open at once, the
// same for the same seed, as a large project's: each topic forks from main, takes 1 to 40 commits
// spread among the other topics' commits, merges back, and a new topic forks from there; one
// commit in ten is main's own. Listed by date, every open topic holds a lane of the graph.
QByteArray makeOverlappingTopicsHistoryStream(int commitCount, int topicCount, unsigned seed = 7);

// A `git fast-import` stream of a main line from which topic branches fork and merge back a few
// commits later, the same for the same seed: half the time a topic of 1 to 3 commits forks from
// main, main moves on by 1 to 4 commits, then merges the topic. Listed by date, each topic's commits
// come before main's since the fork, so that the fork point is a few rows below the topic's tip.
QByteArray makeForkedTopicHistoryStream(int commitCount, unsigned seed = 7);

// One commit of a `git fast-import` stream on `ref`, marked `mark`, committed (and authored) at
// `time` with the subject as its message, on the commit marked `parent` (none: a root).
QByteArray makeFastImportCommit(const QByteArray& ref, int mark, qint64 time, const QByteArray& subject,
                                int parent = 0);
