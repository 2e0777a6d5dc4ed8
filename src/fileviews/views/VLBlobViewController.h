#pragma once

#include "VLNavigableViewController.h"

#include <memory>

class QLabel;
class QStackedWidget;
class QToolButton;
class VLBlameViewController;
class VLFileViewController;

inline constexpr char VLBlobNavigationIdentifier[] = "mainView.Repository.Blame";

// A file at a revision, blamed or raw: a bar with its path and revision and the Blame and Raw
// switches above the blame view or the file's text. Blame needs a commit hash: at another revision
// (the index) only Raw is offered. Shown by the window for its blame and raw-file commands.
class VLBlobViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLBlobViewController(QObject* parent = nullptr);
    ~VLBlobViewController() override;
    // Makes windows show this view for their file views.
    static void registerContentViewControllerFactory();

    VLBlameViewController& blameViewController();
    VLFileViewController& fileViewController();
    bool showsBlame() const { return m_showsBlame; }
    // Switches between the blame and the raw text, as the bar's switches do.
    void setShowsBlame(bool showsBlame);
    QToolButton* blameButton() const { return m_blameButton; }
    QToolButton* rawButton() const { return m_rawButton; }
    QString titleText() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    bool canBlame() const;

    std::unique_ptr<VLBlameViewController> m_blameViewController;
    std::unique_ptr<VLFileViewController> m_fileViewController;
    bool m_showsBlame = true;
    QLabel* m_titleLabel = nullptr;
    QToolButton* m_blameButton = nullptr;
    QToolButton* m_rawButton = nullptr;
    QStackedWidget* m_stack = nullptr;
};
