#pragma once

#include "Error.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class VLAction;
class VLDialogueWindowController;
class VLBookmark;
class VLGitErrorController;
class VLGitRepository;
class VLLocateRepositoryAction;
class VLUndoController;

// The command surface of the repositories manager: asks what it must ask (open panel, alert,
// dialogue as a sheet on its window), performs one bookmark action per command and shows the
// error of one that failed. It keeps no bookmark state. Main thread only.
class VLBookmarksController : public QObject {
    Q_OBJECT
public:
    using RepositoryOpener =
        std::function<void(const std::shared_ptr<VLGitRepository>& repository, bool inNewWindow)>;
    using FolderCompletionHandler =
        std::function<void(const std::shared_ptr<VLBookmark>& folder, const ErrorPtr& error)>;

    // The application opens repositories; it installs this at start.
    static void setRepositoryOpener(RepositoryOpener opener);

    explicit VLBookmarksController(QObject* parent = nullptr);
    ~VLBookmarksController() override;

    QWidget* window() const { return m_window; }
    void setWindow(QWidget* window) { m_window = window; }
    // The steps Edit ▸ Undo takes back in the manager.
    VLUndoController& undoController() const { return *m_undoController; }

    void openBookmark(const std::shared_ptr<VLBookmark>& bookmark, bool inNewWindow = false);
    void openBookmarkFolder(const std::shared_ptr<VLBookmark>& bookmark, const QString& action);

    // The open panel; the chosen folders go first into the parent (none: the root).
    void addBookmarkToParentBookmark(const std::shared_ptr<VLBookmark>& parentBookmark);
    // Which rows the manager shows once folders were added: those already listed (a repository
    // added again makes no row), or every folder's.
    enum class RevealedBookmarks { Listed, All };
    // The folders that are repositories themselves go into the parent from the index on; one
    // folder that is none leads to the offer to create a repository there.
    void addBookmarksWithFileURLs(const QList<QUrl>& fileURLs,
                                  const std::shared_ptr<VLBookmark>& parentBookmark = nullptr,
                                  qsizetype childIndex = 0,
                                  RevealedBookmarks revealed = RevealedBookmarks::Listed);
    void addBookmarkForRepository(const std::shared_ptr<VLGitRepository>& repository);
    // The open panel for the folder a bookmarked repository was moved to; the bookmark follows
    // the chosen folder, or an alert says why it cannot. Undo puts the record back where it was.
    void locateBookmark(const std::shared_ptr<VLBookmark>& bookmark);

    // The create-repository panel, which refuses a folder inside a repository and stays open.
    void createRepository();
    // Refuses, showing why, a folder that already belongs to a repository: git would make a
    // repository nested in it. The handler hears whether it was refused.
    void createRepositoryAtURL(const QUrl& fileURL, std::function<void(bool isRefused)> didDecide = {});
    void showNoRepositoriesFoundForURL(const QUrl& fileURL);

    // A group titled "New Group"; the handler runs on the main thread.
    void createNewBookmarkFolderInParentBookmark(const std::shared_ptr<VLBookmark>& parentBookmark,
                                                 qsizetype index, FolderCompletionHandler handler = {});
    // Asks whether to keep the repositories' folders or move them to the trash when any exists.
    void deleteBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks);
    void deleteBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks, bool moveRepositoriesToTrash);
    void renameBookmark(const std::shared_ptr<VLBookmark>& bookmark, const QString& title);
    void moveBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks,
                       const std::shared_ptr<VLBookmark>& parentBookmark, qsizetype childIndex);
    void sortChildBookmarksByNameOfParentBookmark(const std::shared_ptr<VLBookmark>& parentBookmark);
    // Checks the bookmarked repositories' folders again; repositoriesDidValidate follows. The check
    // posts no notification of its own: the records' validity changed in place.
    void validateBookmarks();
    // The sheet of the repositories found on disk without a bookmark; the ticked ones are added.
    VLDialogueWindowController* searchLocalHardDrive();

Q_SIGNALS:
    void repositoriesDidValidate();
    // Added folders' bookmarks to be shown, selected.
    void shouldRevealBookmarks(const QList<std::shared_ptr<VLBookmark>>& bookmarks);

private:
    void performAction(const std::shared_ptr<VLAction>& action, std::function<void()> didFinish = {});
    // Moves the bookmark's record as the action says and registers the step that moves it back.
    void relocateBookmark(const std::shared_ptr<VLBookmark>& bookmark,
                          const std::shared_ptr<VLLocateRepositoryAction>& action);
    void presentError(const ErrorPtr& error);

    QPointer<QWidget> m_window;
    std::unique_ptr<VLUndoController> m_undoController;
    // Says why a folder added did not open; kept while its sheet shows.
    std::shared_ptr<VLGitErrorController> m_folderErrorController;
    std::shared_ptr<VLDialogueWindowController> m_searchDialogue;
};
