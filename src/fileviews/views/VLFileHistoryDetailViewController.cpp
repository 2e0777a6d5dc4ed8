/*
 * Switches one stack between a text diff, a picture diff and the file's text for a commit and
 * path. The plain setters only store their values; updateViewComponents hands them to the three
 * panes, so an update has to follow a change before it shows. The text and the blame are read at
 * textRevision, while the diffs, Show Commit and Diff Tool use the commit itself. The two differ
 * when a separate file revision has been set.
 */
#include "VLFileHistoryDetailViewController.h"

#include "VLDiffImageDetailViewController.h"
#include "VLDiffRepositoryCommands.h"
#include "VLFileDiffViewController.h"
#include "VLFileViewController.h"
#include "VLGitFileRevision.h"
#include "VLGitHelpers.h"
#include "VLRepositoryUIController.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char DetailKey[] = "detail";
} // namespace

VLFileHistoryDetailViewController::VLFileHistoryDetailViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

VLFileHistoryDetailViewController::~VLFileHistoryDetailViewController() = default;

// Created on first use and then kept, so callers can reach the pane before the view is loaded, and
// loadView puts that same instance into the stack. The two accessors below work the same way.
VLFileDiffViewController& VLFileHistoryDetailViewController::diffViewController()
{
    if (!m_diffViewController)
        m_diffViewController = std::make_unique<VLFileDiffViewController>();
    return *m_diffViewController;
}

VLDiffImageDetailViewController& VLFileHistoryDetailViewController::diffImageViewController()
{
    if (!m_diffImageViewController)
        m_diffImageViewController = std::make_unique<VLDiffImageDetailViewController>();
    return *m_diffImageViewController;
}

VLFileViewController& VLFileHistoryDetailViewController::fileViewController()
{
    if (!m_fileViewController)
        m_fileViewController = std::make_unique<VLFileViewController>();
    return *m_fileViewController;
}

// Stores the mode before asking for the update, because button checks, pane choice and pane
// contents are all derived from m_showsFile.
void VLFileHistoryDetailViewController::setShowsFile(bool showsFile)
{
    m_showsFile = showsFile;
    update();
}

QWidget* VLFileHistoryDetailViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(view);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    // A button group is exclusive by default, so checking Diff unchecks File and the other way
    // round.
    auto* modes = new QButtonGroup(bar);
    m_diffButton = new QToolButton(bar);
    m_diffButton->setText(tr("Diff"));
    m_fileButton = new QToolButton(bar);
    m_fileButton->setText(tr("File"));
    for (QToolButton* button : {m_diffButton, m_fileButton}) {
        button->setCheckable(true);
        modes->addButton(button);
        barLayout->addWidget(button);
    }
    barLayout->addStretch(1);
    m_blameButton = new QToolButton(bar);
    m_blameButton->setText(tr("Blame"));
    m_showCommitButton = new QToolButton(bar);
    m_showCommitButton->setText(tr("Show Commit"));
    m_diffToolButton = new QToolButton(bar);
    m_diffToolButton->setText(tr("Diff Tool"));
    barLayout->addWidget(m_blameButton);
    barLayout->addWidget(m_showCommitButton);
    barLayout->addWidget(m_diffToolButton);
    // clicked is emitted for user clicks but not for setChecked, so the setChecked calls in
    // updateViewComponents do not come back here and start another update.
    connect(m_diffButton, &QToolButton::clicked, this, [this] { setShowsFile(false); });
    connect(m_fileButton, &QToolButton::clicked, this, [this] { setShowsFile(true); });
    // Blame follows the revision the text is read at. If commit b2 deleted the file and the file
    // revision is its parent a1, blame opens at a1, where the file still exists.
    connect(m_blameButton, &QToolButton::clicked, this, [this] {
        if (repository() && !m_commitHash.isEmpty())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showBlameForFilePath(m_filePath, textRevision());
    });
    connect(m_showCommitButton, &QToolButton::clicked, this, [this] {
        if (repository() && !m_commitHash.isEmpty())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showCommitForRevision(m_commitHash);
    });
    // Needs both ends of the comparison, so an empty parent does nothing here, matching the
    // button's disabled state.
    connect(m_diffToolButton, &QToolButton::clicked, this, [this] {
        if (repository() && !m_commitHash.isEmpty() && !m_parentRevision.isEmpty())
            VLDiffRepositoryCommands::forRepository(repository())
                .compareFileWithParent(m_commitHash, m_parentRevision, m_filePath);
    });
    layout->addWidget(bar);
    m_stack = new QStackedWidget(view);
    // All three panes must be in the stack before updateViewComponents runs, as setCurrentWidget
    // can only select a widget the stack already holds.
    m_stack->addWidget(diffViewController().view());
    m_stack->addWidget(fileViewController().view());
    m_stack->addWidget(diffImageViewController().view());
    layout->addWidget(m_stack, 1);
    return view;
}

void VLFileHistoryDetailViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    update();
}

void VLFileHistoryDetailViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    // The four entries keep fixed positions, with an empty string for Diff mode, so a change of
    // commit, path, mode or file revision gives a different list. For example, b2 and a.txt in
    // File mode with no file revision give b2, a.txt, file and an empty string.
    viewState().setObject(QString::fromLatin1(DetailKey),
                          QStringList{m_commitHash, m_filePath,
                                      m_showsFile ? QStringLiteral("file") : QString(), m_fileRevision});
}

void VLFileHistoryDetailViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    const bool hasCommit = !m_commitHash.isEmpty();
    m_diffButton->setChecked(!m_showsFile);
    m_fileButton->setChecked(m_showsFile);
    // Without a commit both modes show nothing: choosing one would do nothing the user could see.
    m_diffButton->setEnabled(hasCommit);
    m_fileButton->setEnabled(hasCommit);
    m_blameButton->setEnabled(hasCommit);
    m_showCommitButton->setEnabled(hasCommit);
    m_diffToolButton->setEnabled(hasCommit && !m_parentRevision.isEmpty());
    // Only the pane shown loads: a picture never loads as text, nor a text file as pictures.
    const bool showsPictures = !m_showsFile && VLGitHelpers::filePathRepresentsImageType(m_filePath);
    // Empty without a commit and in File mode, which leaves both diff panes without anything to
    // load. It is built from the commit rather than textRevision, because a diff shows what the
    // commit itself did.
    const std::optional<VLGitFileRevision> fileRevision =
        hasCommit && !m_showsFile ? std::optional(VLGitFileRevision(m_commitHash, m_filePath)) : std::nullopt;
    VLFileDiffViewController& diff = diffViewController();
    diff.setRepository(repository());
    // At most one diff pane gets the revision. In Diff mode a picture's path gives it to the
    // picture pane and clears this one; another path does the reverse.
    diff.setFileRevision(showsPictures ? std::nullopt : fileRevision);
    diff.update();
    VLDiffImageDetailViewController& pictures = diffImageViewController();
    pictures.setRepository(repository());
    pictures.setFileRevision(showsPictures ? fileRevision : std::nullopt);
    pictures.update();
    // The mode is tested first, so a picture in File mode goes to the file pane; showsPictures is
    // already false there.
    m_stack->setCurrentWidget(m_showsFile     ? fileViewController().view()
                              : showsPictures ? pictures.view()
                                              : diff.view());
    VLFileViewController& file = fileViewController();
    file.setRepository(repository());
    file.setRevision(textRevision());
    // The empty path, not the revision, is what keeps this pane idle in Diff mode: the revision
    // above is set in both modes.
    file.setFilePath(hasCommit && m_showsFile ? m_filePath : QString());
    file.update();
}
