// Rewords a commit as Velto's Edit Commit Message does, or amends it with the staged changes as
// History's Amend does, in a process of its own, so that a test can kill it half-way as a user's
// system might kill Velto:
//
//   velto-rewrite-in-child <working tree> <editor program> <revision> [<message>]
//
// A message rewords the commit; without one the commit is amended. Exits 0 when the commit was
// rewritten, 1 with the error on standard error otherwise.
#include "Error.h"
#include "ZODivMergeManager.h"

#include <QString>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: velto-rewrite-in-child <working tree> <editor> <revision> [<message>]\n");
        return 2;
    }
    ZODivMergeManager::setEditorToolPath(QString::fromLocal8Bit(argv[2]));
    const ZODivMergeManager manager = ZODivMergeManager::mergeManagerWithRepository(
        ZODivRepository::repositoryWithPath(QString::fromLocal8Bit(argv[1])));
    bool rewritten = false;
    ErrorPtr error;
    // git never runs on a main thread.
    std::thread worker([&] {
        const QString revision = QString::fromUtf8(argv[3]);
        rewritten = argc == 5 ? manager.setCommitMessage(QString::fromUtf8(argv[4]), revision, &error)
                              : manager.amendRevision(revision, &error);
    });
    worker.join();
    if (!rewritten)
        std::fprintf(stderr, "%s\n", error ? qPrintable(error->debugDescription()) : "failed");
    return rewritten ? 0 : 1;
}
