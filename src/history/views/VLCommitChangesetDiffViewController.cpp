/*
 * Shows one file of a commit in a stack of two pages, a text diff and a picture view, under a
 * header with the file's name and its commands. The setters only store their values;
 * updateViewComponents moves a new file or repository into the matching child controller once the
 * view state reports a change. The file's path alone decides the page. The action bar is rebuilt
 * when the file or the parent revision changes, and its actions read the fields when clicked
 * rather than when made.
 */
#include "VLCommitChangesetDiffViewController.h"
#include "VLContentViewControllerFactory.h"

#include "VLActionBarItem.h"
#include "VLActionBarView.h"
#include "VLDiffImageDetailViewController.h"
#include "VLDiffRepositoryCommands.h"
#include "VLElidingLabel.h"
#include "VLFileDiffViewController.h"
#include "VLGitHelpers.h"
#include "VLRepositoryHeaderView.h"
#include "VLRepositoryUIController.h"
#include "VLSingleLineText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

VLCommitChangesetDiffViewController::VLCommitChangesetDiffViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

VLCommitChangesetDiffViewController::~VLCommitChangesetDiffViewController() = default;

VLFileDiffViewController& VLCommitChangesetDiffViewController::diffViewController()
{
    // Made at the first request and then kept for this controller's life, so its view stays the
    // same page of the stack that loadView added.
    if (!m_diffViewController)
        m_diffViewController = std::make_unique<VLFileDiffViewController>();
    return *m_diffViewController;
}

VLDiffImageDetailViewController& VLCommitChangesetDiffViewController::diffImageViewController()
{
    // Kept like the text view; loadView asks for both, so both exist once the pane has loaded.
    if (!m_diffImageViewController)
        m_diffImageViewController = std::make_unique<VLDiffImageDetailViewController>();
    return *m_diffImageViewController;
}

VLActionBarView* VLCommitChangesetDiffViewController::actionBarView()
{
    // The bar is made in loadView, so the pane has to load before its pointer means anything.
    loadViewIfNeeded();
    return m_actionBarView;
}

QLabel* VLCommitChangesetDiffViewController::fileNameLabel()
{
    loadViewIfNeeded();
    return m_fileNameLabel;
}

QWidget* VLCommitChangesetDiffViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new VLRepositoryHeaderView(view);
    header->setObjectName(QStringLiteral("commitFileDiffHeader"));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(10, 4, 6, 4);
    // A long path is cut in its middle rather than widening the window.
    m_fileNameLabel = new VLElidingLabel(header);
    m_fileNameLabel->setElideMode(Qt::ElideMiddle);
    m_fileNameLabel->setObjectName(QStringLiteral("commitFileDiffFileName"));
    m_fileNameLabel->setTextFormat(Qt::PlainText);
    m_fileNameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_actionBarView = new VLActionBarView(header);
    m_actionBarView->setObjectName(QStringLiteral("commitFileDiffActionBar"));
    m_actionBarView->setAlignment(VLActionBarView::Trailing);
    // The stretch of 1 gives the name the spare width, while the bar keeps the width its buttons
    // need.
    headerLayout->addWidget(m_fileNameLabel, 1);
    headerLayout->addWidget(m_actionBarView);
    header->setActionBarView(m_actionBarView);
    header->setCanShowActionBar(true);
    layout->addWidget(header);
    m_contentView = new QStackedWidget(view);
    // Both pages go in now because setCurrentWidget in updateViewComponents needs a widget the
    // stack already holds. The text diff goes in first, so it is the page in front until a file
    // chooses otherwise.
    m_contentView->addWidget(diffViewController().view());
    m_contentView->addWidget(diffImageViewController().view());
    layout->addWidget(m_contentView, 1);
    return view;
}

void VLCommitChangesetDiffViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    // updateViewComponents refills the bar only when the file key changes, so this call gives the
    // pane its buttons even with no file set.
    updateActionBar();
    update();
}

void VLCommitChangesetDiffViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    update();
}

void VLCommitChangesetDiffViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    update();
}

void VLCommitChangesetDiffViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    // The file is stored as revision, path and status number, so the same path at the same
    // revision but with another status is a different value. No file is an empty list, which
    // equals no list of three.
    viewState().setObject(QString::fromLatin1(VLCommitChangesetDiffViewFileRevisionKey),
                          m_fileRevision
                              ? QStringList{m_fileRevision->revision(), m_fileRevision->filePath(),
                                            QString::number(unsigned(m_fileRevision->fileStatus()))}
                              : QStringList());
}

void VLCommitChangesetDiffViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool repositoryChanged = state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey));
    const bool fileRevisionChanged =
        state.hasChangedValueForKey(QString::fromLatin1(VLCommitChangesetDiffViewFileRevisionKey));
    // An update with neither key changed, such as one from appearing or disappearing, leaves the
    // child views as they are.
    if (!repositoryChanged && !fileRevisionChanged)
        return;
    if (fileRevisionChanged) {
        m_fileNameLabel->setText(m_fileRevision ? VLSingleLineText::fromPath(m_fileRevision->filePath())
                                                : QString());
        updateActionBar();
    }
    // Only the view shown loads: a picture never loads as text, nor a text file as pictures.
    if (m_fileRevision && VLGitHelpers::filePathRepresentsImageType(m_fileRevision->filePath())) {
        VLDiffImageDetailViewController& imageView = diffImageViewController();
        // The picture view is passed over while text files show, so it gets the repository and the
        // file anew whenever it comes to the front.
        imageView.setRepository(repository());
        imageView.setFileRevision(m_fileRevision);
        m_contentView->setCurrentWidget(imageView.view());
        imageView.update();
        return;
    }
    VLFileDiffViewController& diffView = diffViewController();
    // If a picture was shown first, the repository's change went to the picture view alone; the
    // second test then gives it to a diff view that still has none.
    if (repositoryChanged || !diffView.repository())
        diffView.setRepository(repository());
    if (fileRevisionChanged)
        diffView.setFileRevision(m_fileRevision);
    m_contentView->setCurrentWidget(diffView.view());
    diffView.update();
}

void VLCommitChangesetDiffViewController::setParentRevision(const QString& parentRevision)
{
    // The same parent again changes nothing in the bar, so it is not rebuilt.
    if (parentRevision == m_parentRevision)
        return;
    m_parentRevision = parentRevision;
    // Before the view loads there is no bar to fill; viewDidLoad fills it from the stored value.
    if (isViewLoaded())
        updateActionBar();
}

QString VLCommitChangesetDiffViewController::revisionForFileCommands() const
{
    if (!m_fileRevision)
        return QString();
    // A file deleted in commit abc gives "abc^", Git's notation for the first parent of abc; a
    // file with another status gives "abc" itself.
    if (m_fileRevision->fileStatus() == VLGitFileStatus::Deleted)
        return m_fileRevision->revision() + QLatin1Char('^');
    return m_fileRevision->revision();
}

void VLCommitChangesetDiffViewController::showBlameView()
{
    if (m_fileRevision && repository())
        VLRepositoryUIController::sharedControllerForRepository(repository())
            ->showBlameForFilePath(m_fileRevision->filePath(), revisionForFileCommands());
}

void VLCommitChangesetDiffViewController::showFileHistory()
{
    if (m_fileRevision && repository())
        VLRepositoryUIController::sharedControllerForRepository(repository())
            ->showFileHistoryForFilePath(m_fileRevision->filePath(), revisionForFileCommands());
}

void VLCommitChangesetDiffViewController::updateActionBar()
{
    // The actions hold a guarded pointer, which turns null with the controller, so a click that
    // comes later does nothing.
    const QPointer<VLCommitChangesetDiffViewController> guard(this);
    QList<std::shared_ptr<VLActionBarAction>> fileActions;
    // Pictures get no Blame, as it works on lines of text. With no file set the action is listed,
    // but showBlameView returns at once.
    if (!m_fileRevision || !VLGitHelpers::filePathRepresentsImageType(m_fileRevision->filePath()))
        fileActions.append(VLActionBarAction::actionWithTitle(tr("Blame"), [guard](VLActionBarAction&) {
            if (guard)
                guard->showBlameView();
        }));
    fileActions.append(VLActionBarAction::actionWithTitle(tr("File History"), [guard](VLActionBarAction&) {
        if (guard)
            guard->showFileHistory();
    }));
    // The file between the commit's first parent and the commit; a root commit has no parent.
    const auto diffTool = VLActionBarGroup::groupWithActions(
        {VLActionBarAction::actionWithTitle(tr("Diff Tool"), [guard](VLActionBarAction&) {
            // Parent, file and paths are read at the click, which is why setComparedFilePaths can
            // store its list without rebuilding the bar.
            if (guard && guard->repository() && guard->m_fileRevision && !guard->m_parentRevision.isEmpty())
                VLDiffRepositoryCommands::forRepository(guard->repository())
                    .compareRevision(guard->m_parentRevision, guard->m_fileRevision->revision(),
                                     guard->m_comparedFilePaths);
        })});
    // Set once per rebuild, so a change of file or parent must come through here for the button to
    // follow it.
    diffTool->setEnabled(m_fileRevision && !m_parentRevision.isEmpty());
    const auto fileGroup = VLActionBarGroup::groupWithActions(fileActions);
    // Blame and File History share one group and so are enabled together, when both actions can be
    // performed.
    fileGroup->setEnabled(
        VLContentViewControllerFactory::canPerformFileViewAction(QStringLiteral("showBlameView:")) &&
        VLContentViewControllerFactory::canPerformFileViewAction(QStringLiteral("showFileHistory:")));
    m_actionBarView->updateWithItems({fileGroup, diffTool});
}
