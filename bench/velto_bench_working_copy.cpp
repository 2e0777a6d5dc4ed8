// Figures of the working copy on a tree of 100,000 files in 1,000 folders: staging 5,000 selected
// modified files through the repository controller (undo snapshot included) against plain
// `git update-index --add --remove -z --stdin` and `git add --pathspec-from-file` on the same
// paths; and the file list holding all 100,000 entries: its first full load, and a reload after one
// change.
#include "BenchStore.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "TemporaryRepository.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLWorkingCopyFileListViewController.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>

namespace {

constexpr int Folders = 1000;
constexpr int FilesPerFolder = 100;
constexpr int Staged = 5000;

QString filePath(int folder, int file)
{
    return QStringLiteral("folder-%1/file-%2.txt").arg(folder, 4, 10, QLatin1Char('0')).arg(file);
}

void makeTree(TemporaryRepository& folders, const QString& name)
{
    const QString root = folders.makeRepository(name);
    for (int folder = 0; folder < Folders; ++folder) {
        QDir().mkpath(QStringLiteral("%1/folder-%2").arg(root).arg(folder, 4, 10, QLatin1Char('0')));
        for (int file = 0; file < FilesPerFolder; ++file) {
            const QByteArray path = QFile::encodeName(root + QLatin1Char('/') + filePath(folder, file));
            if (FILE* handle = std::fopen(path.constData(), "w")) {
                std::fprintf(handle, "%d %d\n", folder, file);
                std::fclose(handle);
            }
        }
    }
    folders.git({"add", "-A"}, name);
    folders.git({"commit", "-q", "-m", "tree"}, name);
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double plainGitMilliseconds(const ZODivRepository& repository, const GitArguments& arguments,
                            const QByteArray& input)
{
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, nullptr);
    request->standardInput = input;
    QElapsedTimer timer;
    timer.start();
    GitRunner::run(*request);
    return milliseconds(timer);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    TemporaryRepository folders;
    const QString name = QStringLiteral("tree");
    makeTree(folders, name);
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto record =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folders.path(name)), context);
    context.save(nullptr);
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(folders.path(name));

    QList<QByteArray> paths;
    for (int i = 0; i < Staged; ++i) {
        const QString path = filePath(i % Folders, (i / Folders) % FilesPerFolder);
        folders.writeFile(name + QLatin1Char('/') + path, "changed\n");
        paths.append(path.toUtf8());
    }
    const auto manager = VLGitWorkingTreeManager::managerWithRepository(record);
    manager->reloadStatusWithOptions(0, static_cast<ErrorPtr*>(nullptr));
    const QList<VLGitWorkingTreeEntry> entries = record->workingTree().workingTreeEntries();

    for (int round = 0; round < 3; ++round) {
        folders.git({"reset", "-q"}, name);
        bool staged = false;
        const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
            QString::fromLatin1(VLGitRepositoryDidChangeWorkingTreeNotification), nullptr,
            [&staged](const Notification&) { staged = true; });
        QElapsedTimer timer;
        timer.start();
        VLGitRepositoryController::sharedControllerForRepository(record)->stageEntries(entries);
        pumpMainQueueUntil([&staged] { return staged; }, 120000);
        const double command = milliseconds(timer);
        drainMainQueue();

        folders.git({"reset", "-q"}, name);
        const double updateIndex =
            plainGitMilliseconds(repository, {"update-index", "--add", "--remove", "-z", "--stdin"},
                                 GitArguments::nulSeparated(paths));
        folders.git({"reset", "-q"}, name);
        const double add = plainGitMilliseconds(
            repository, {"add", "--all", "--pathspec-from-file=-", "--pathspec-file-nul"},
            GitArguments::nulSeparated(paths));
        std::printf("stage %d files: command %8.1f ms, git update-index %8.1f ms (%.2fx), git add %8.1f ms\n",
                    Staged, command, updateIndex, command / updateIndex, add);
    }

    // Every file listed.
    manager->reloadStatusWithOptions(VLGitStatusOptionIncludeNonModifiedFiles,
                                     static_cast<ErrorPtr*>(nullptr));
    for (int round = 0; round < 3; ++round) {
        // A new list loads every row; after that a reload tells the view only what changed.
        VLWorkingCopyFileListViewController fileList(record);
        QElapsedTimer timer;
        timer.start();
        fileList.view()->resize(400, 800);
        const double full = milliseconds(timer);
        folders.writeFile(name + QStringLiteral("/folder-0001/file-1.txt"), QByteArray::number(round));
        manager->reloadStatusWithOptions(VLGitStatusOptionIncludeNonModifiedFiles,
                                         static_cast<ErrorPtr*>(nullptr));
        timer.restart();
        fileList.reloadItems();
        std::printf("file list of %lld entries: full load %8.1f ms, reload after one change %8.1f ms\n",
                    qlonglong(record->workingTree().workingTreeEntries().size()), full, milliseconds(timer));
    }
    return 0;
}
