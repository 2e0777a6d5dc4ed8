#pragma once

#include "FastImportHistory.h"
#include "MainQueuePump.h"
#include "RepositoryWindowFixture.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepositoryController.h"
#include "VLGitSubmoduleManager.h"
#include "VLQuickActionsInitializer.h"

#include <QFile>
#include <QStandardPaths>
#include <cstdio>

// A repository like a user's, made by git: 150 commits on main, branches (one named "-x"), annotated
// tags, a stash, a bare file:// remote with its branches fetched, a submodule, files with a space,
// a leading "-", a line break and a name that is not UTF-8; its record reloaded as the application
// reloads it, and the palette installed in every main window.
class QuickActionsFixture : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        VLGitSubmoduleManager::install();
        VLQuickActionsInitializer::install();
        QByteArray stream;
        for (int mark = 1; mark <= 150; ++mark)
            stream += makeFastImportCommit(
                "refs/heads/main", mark, 1700000000 + mark * 60,
                mark == 40 ? "Add the login form" : "Commit " + QByteArray::number(mark), mark - 1);
        folders.makeRepositoryFromFastImport(stream, "repo");
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/README.md", "readme\n");
        folders.writeFile("repo/src/login/LoginForm.cpp", "form\n");
        folders.writeFile("repo/docs/login/guide.md", "guide\n");
        folders.writeFile("repo/src/feature/feature flags.txt", "flags\n");
        folders.writeFile("repo/-dash.txt", "dash\n");
        folders.writeFile("repo/new\nline.txt", "newline\n");
        writeRawFile(QFile::encodeName(folders.path("repo")) + "/caf\xe9.txt");
        folders.commitAll("repo", "Add the files");
        for (const char* branch : {"feature/login", "feature/search", "bugfix"})
            folders.git({"branch", branch}, "repo");
        folders.git({"update-ref", "refs/heads/-x", "HEAD"}, "repo");
        folders.git({"tag", "-a", "-m", "First release", "v1.0", "HEAD~1"}, "repo");
        folders.git({"tag", "-a", "-m", "Feature release", "v2.0-feature"}, "repo");
        folders.writeFile("repo/README.md", "changed\n");
        folders.git({"stash", "push", "-q", "-m", "feature work in progress"}, "repo");
        const QString remote = folders.makeBareRepository("remote.git");
        folders.git({"remote", "add", "origin", QUrl::fromLocalFile(remote).toString()}, "repo");
        folders.git({"push", "-q", "origin", "main", "feature/login"}, "repo");
        folders.git({"fetch", "-q", "origin"}, "repo");
        folders.makeRepository("sublib");
        folders.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("sublib"),
                     "libs/sublib"},
                    "repo");
        folders.git({"commit", "-q", "-m", "Add the submodule"}, "repo");
        record = makeRecord("repo");
        reloadRecord();
    }

    // A file of the name's bytes as given ("é" as one byte, which is not UTF-8).
    static void writeRawFile(const QByteArray& path)
    {
        if (std::FILE* file = std::fopen(path.constData(), "w")) {
            std::fputs("latin1\n", file);
            std::fclose(file);
        }
    }

    void reloadRecord()
    {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
            VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        drainMainQueue();
    }
};
