#pragma once

#include "VLNavigableViewController.h"

#include <memory>

class QLabel;
class QSplitter;
class QStackedWidget;
class VLFileViewController;
class VLGitHistoryManager;
class VLHistoryCommitTreeViewController;

inline constexpr char VLTreeNavigationIdentifier[] = "mainView.Repository.Tree";

// A revision's tree: its folders and files as an outline on the left, the selected file's text on
// the right (an executable's too, a symbolic link's target); a folder or submodule says what it
// is. A revision that names no commit says so.
class VLTreeViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLTreeViewController(QObject* parent = nullptr);
    ~VLTreeViewController() override;
    // Makes windows show this view for their tree command.
    static void registerContentViewControllerFactory();

    VLHistoryCommitTreeViewController& treeViewController();
    VLFileViewController& fileViewController();
    // The resolved commit of the revision; empty until resolved or when it names none.
    const QString& commitHash() const { return m_commitHash; }
    // Instead of the file: the error, or what the selected entry is when it is not a file.
    QString messageText() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void resolveRevision();
    void selectionDidChange();
    void showMessage(const QString& text);

    std::unique_ptr<VLHistoryCommitTreeViewController> m_treeViewController;
    std::unique_ptr<VLFileViewController> m_fileViewController;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    QString m_commitHash;
    quint64 m_resolveGeneration = 0;
    QSplitter* m_splitView = nullptr;
    QStackedWidget* m_detailStack = nullptr;
    QLabel* m_messageLabel = nullptr;
};
