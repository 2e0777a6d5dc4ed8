#pragma once

// Header only.

#include "TemporaryRepository.h"

// The repository a sidebar lists in its tests, made by git in "repo": main (HEAD, 2 ahead of
// origin/main), feature/login, feature/search, tags 2.0, 10.0 and release/1.0, the remote origin
// ("remote.git").
inline void makeSidebarRepository(const TemporaryRepository& folders)
{
    folders.makeRepository();
    folders.makeBareRepository();
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    folders.git({"push", "-q", "-u", "origin", "main"}, "repo");
    for (const char* branch : {"feature/login", "feature/search"})
        folders.git({"branch", branch}, "repo");
    for (const char* tag : {"2.0", "10.0", "release/1.0"})
        folders.git({"tag", tag}, "repo");
    for (const char* message : {"second", "third"}) {
        folders.writeFile(QStringLiteral("repo/%1.txt").arg(QLatin1String(message)), message);
        folders.commitAll("repo", QString::fromLatin1(message));
    }
}
