// Rewords a commit as Velto's Edit Commit Message does, in a process of its own, so that a test can
// kill it half-way as a user's system might kill Velto:
//
//   velto-reword-in-child <working tree> <editor program> <revision> <message>
//
// Exits 0 when the commit was reworded, 1 with the error on standard error otherwise.
#include "Error.h"
#include "ZODivMergeManager.h"

#include <QString>
#include <cstdio>
#include <thread>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: velto-reword-in-child <working tree> <editor> <revision> <message>\n");
        return 2;
    }
    ZODivMergeManager::setEditorToolPath(QString::fromLocal8Bit(argv[2]));
    const ZODivMergeManager manager = ZODivMergeManager::mergeManagerWithRepository(
        ZODivRepository::repositoryWithPath(QString::fromLocal8Bit(argv[1])));
    bool reworded = false;
    ErrorPtr error;
    // git never runs on a main thread.
    std::thread worker([&] {
        reworded = manager.setCommitMessage(QString::fromUtf8(argv[4]), QString::fromUtf8(argv[3]), &error);
    });
    worker.join();
    if (!reworded)
        std::fprintf(stderr, "%s\n", error ? qPrintable(error->debugDescription()) : "failed");
    return reworded ? 0 : 1;
}
