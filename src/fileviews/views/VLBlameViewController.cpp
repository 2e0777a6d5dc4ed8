/*
 * Shows a file at a revision in three columns that scroll together: line numbers, text, and the
 * commit behind each run of lines. A change of repository, path or revision in the view state
 * makes updateViewComponents start a load. The blame controller then reports back through the
 * delegate methods, the bytes and the annotations separately and in either order, so each callback
 * has to cope with the other's result being absent. The status label above the columns is shared
 * by all of them, and a click or double click on a run leads to its commit.
 */
#include "VLBlameViewController.h"

#include "Error.h"
#include "VLBlameAnnotationView.h"
#include "VLBlameCommitPopover.h"
#include "VLBlameController.h"
#include "VLBlameLineNumberView.h"
#include "VLBlameTextView.h"
#include "VLBlobText.h"
#include "VLFileViewMessage.h"
#include "VLGitHelpers.h"
#include "VLGitRepository.h"
#include "VLRepositoryUIController.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

VLBlameViewController::VLBlameViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

// The blame controller is shared and may outlive this object. The delegate goes first, so that
// nothing reported during or after the cancelling reaches an object being destroyed.
VLBlameViewController::~VLBlameViewController()
{
    if (m_blameController) {
        m_blameController->setDelegate(nullptr);
        m_blameController->cancel();
    }
}

// Made on first use and then reused. It is a child of the view, so the view has to be loaded
// before it.
VLBlameCommitPopover* VLBlameViewController::commitPopover()
{
    if (!m_commitPopover) {
        loadViewIfNeeded();
        m_commitPopover = new VLBlameCommitPopover(view());
    }
    return m_commitPopover;
}

QString VLBlameViewController::statusText() const
{
    // Asks whether the label itself was hidden, not whether it is on screen, so the text can be
    // read even while the window is not shown.
    return m_statusLabel && !m_statusLabel->isHidden() ? m_statusLabel->text() : QString();
}

QWidget* VLBlameViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_statusLabel = new QLabel(view);
    m_statusLabel->setObjectName(QStringLiteral("blameStatus"));
    // git's words name the file, and a name with markup reads as it is called.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setContentsMargins(8, 4, 8, 4);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->hide();
    layout->addWidget(m_statusLabel);
    m_splitView = new QSplitter(Qt::Horizontal, view);
    m_splitView->setObjectName(QStringLiteral("VLBlameViewController"));
    m_splitView->setChildrenCollapsible(false);
    m_splitView->setHandleWidth(1);
    m_lineNumberView = new VLBlameLineNumberView(m_splitView);
    m_textView = new VLBlameTextView(m_splitView);
    m_annotationView = new VLBlameAnnotationView(m_splitView);
    // The annotation column switches to these styles in its own constructor.
    m_lineNumberView->setUsesBlameStyles(true);
    m_textView->setUsesBlameStyles(true);
    m_splitView->addWidget(m_lineNumberView);
    m_splitView->addWidget(m_textView);
    m_splitView->addWidget(m_annotationView);
    // Given in the order the columns were just added; the annotations move to their configured
    // side afterwards.
    m_splitView->setSizes({m_lineNumberView->width(), 480, 420});
    updateAnnotatedTextViewSubviews();
    layout->addWidget(m_splitView, 1);
    VLBlobColumnView::synchronizeScrolling({m_lineNumberView, m_textView, m_annotationView});
    connect(m_annotationView, &VLBlameAnnotationView::groupClicked, this,
            [this](qsizetype group) { showPopoverForGroup(group); });
    connect(m_annotationView, &VLBlameAnnotationView::groupDoubleClicked, this,
            [this](qsizetype group) { showCommitOfGroup(group); });
    return view;
}

// Before the view is loaded the value is merely stored, and loadView applies it.
void VLBlameViewController::setBlameAnnotationOrientation(int orientation)
{
    m_blameAnnotationOrientation = orientation;
    if (m_splitView)
        updateAnnotatedTextViewSubviews();
}

void VLBlameViewController::updateAnnotatedTextViewSubviews()
{
    // Orientation 1 gives numbers, text, annotations; any other value gives annotations, numbers,
    // text. The numbers stand directly before the text either way.
    const int index = m_blameAnnotationOrientation == 1 ? 2 : 0;
    if (m_splitView->indexOf(m_annotationView) != index)
        m_splitView->insertWidget(index, m_annotationView);
    // The text takes a resize first; the gutter keeps its width, and its divider beside the text
    // cannot be dragged: the gutter fits its numbers.
    for (int column = 0; column < m_splitView->count(); ++column) {
        m_splitView->setStretchFactor(column, m_splitView->widget(column) == m_textView ? 1 : 0);
        m_splitView->handle(column)->setEnabled(true);
    }
    // A splitter's handle of a given index lies before the widget of that index, so the text's
    // handle is the divider to the gutter. Its index is 1 or 2 depending on the orientation, which
    // is why the loop first enables all handles again.
    m_splitView->handle(m_splitView->indexOf(m_textView))->setEnabled(false);
}

void VLBlameViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    update();
}

// Puts the current path and revision into the state, where updateViewComponents asks which of them
// changed.
void VLBlameViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLBlameViewFilePathKey), m_filePath);
    viewState().setObject(QString::fromLatin1(VLBlameViewRevisionKey), m_revision);
}

void VLBlameViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool repositoryChanged = state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey));
    if (repositoryChanged) {
        // The old controller is silenced before it is cancelled and dropped, so a load of the
        // former repository cannot fill the columns.
        if (m_blameController) {
            m_blameController->setDelegate(nullptr);
            m_blameController->cancel();
        }
        m_blameController.reset();
        if (repository()) {
            m_blameController = std::make_shared<VLBlameController>(repository());
            m_blameController->setDelegate(this);
        }
    }
    // A new repository goes on even with the same path and revision, because its new controller
    // has loaded nothing yet.
    if (!repositoryChanged && !state.hasChangedValuesForKeys({QString::fromLatin1(VLBlameViewFilePathKey),
                                                              QString::fromLatin1(VLBlameViewRevisionKey)}))
        return;
    // A read error left from the file before would make blameControllerDidFinishLoading return
    // early and leave this file's status unset.
    m_blobError.reset();
    m_blameError.reset();
    if (m_commitPopover)
        m_commitPopover->hide();
    // A run's index means another run of another file or revision.
    m_annotationView->clearSelection();
    // Without a repository, a path or a revision there is nothing to load: the columns are
    // emptied, a running load is stopped and the status disappears.
    if (!m_blameController || m_filePath.isEmpty() || m_revision.isEmpty()) {
        for (VLBlobColumnView* column :
             {static_cast<VLBlobColumnView*>(m_lineNumberView), static_cast<VLBlobColumnView*>(m_textView),
              static_cast<VLBlobColumnView*>(m_annotationView)}) {
            column->setBlobText({});
            column->setGroups({});
        }
        if (m_blameController)
            m_blameController->cancel();
        setStatusText(QString());
        return;
    }
    // The old file stays on screen until the new one's bytes arrive.
    m_blameController->setFilePath(m_filePath);
    m_blameController->setRevision(m_revision);
    // The lookup keeps a bare pointer, good as long as this controller lives. When the repository
    // changes, the same call either sets a new lookup here or empties the groups above, and
    // without groups the annotation view does not call its lookup.
    const VLBlameController* controller = m_blameController.get();
    m_annotationView->setCommitLookup(
        [controller](const QString& hash) { return controller->blame().commitForHash(hash); });
    m_blameController->reload();
    setStatusText(tr("Loading annotations…"));
}

namespace {

QString emptyFileText()
{
    return VLBlameViewController::tr("Empty file: there is nothing to blame.");
}

// The count follows the user's locale: 20000 lines read as 20,000 in English.
QString tooLargeText(const VLBlobText& text)
{
    return VLBlameViewController::tr("File too large to show: the first %1 lines are shown.")
        .arg(QLocale().toString(text.lineCount()));
}

} // namespace

// Fills the columns once the bytes have arrived or failed. After an error the text is made from no
// bytes, which clears the columns; an error or a binary file also cancels the rest of the load,
// since no annotations can be shown.
void VLBlameViewController::blameControllerDidLoadBlob(VLBlameController& controller, const ErrorPtr& error)
{
    m_blobError = error;
    // The file before stays on screen until these bytes come; under this one's error it read as
    // this file's lines. Its annotations would number rows of no text.
    const auto text = std::make_shared<const VLBlobText>(
        VLBlobText::textWithBytes(error ? QByteArray() : controller.blob().contents()));
    if (error) {
        setStatusText(VLFileViewMessage::textForError(tr("The file could not be read"), error));
        controller.cancel();
    } else if (text->isBinary()) {
        setStatusText(tr("Binary file, %1 bytes: there is nothing to blame line by line.")
                          .arg(QLocale().toString(text->byteCount())));
        controller.cancel();
    } else if (controller.blob().contents().isEmpty()) {
        // Blank columns would read as a blame still loading.
        setStatusText(emptyFileText());
    }
    for (VLBlobColumnView* column :
         {static_cast<VLBlobColumnView*>(m_lineNumberView), static_cast<VLBlobColumnView*>(m_textView),
          static_cast<VLBlobColumnView*>(m_annotationView)}) {
        column->setBlobText(text);
        // Annotations that came before the bytes would number rows of a file that has no lines.
        if (text->isBinary() || error)
            column->setGroups({});
    }
    // The new text may have more or fewer rows, and the gutter's width depends on their number.
    m_lineNumberView->updateWidth();
    // While annotations are still coming the loading message stays;
    // blameControllerDidFinishLoading then mentions the cut.
    if (text->isTruncated() && !controller.isLoading())
        setStatusText(tooLargeText(*text));
}

void VLBlameViewController::blameControllerDidUpdateBlame(VLBlameController& controller)
{
    // All three columns get the same runs, so that their rules and rows stay level.
    const QList<ZODivBlameGroup> groups = controller.blame().groups();
    m_lineNumberView->setGroups(groups);
    m_textView->setGroups(groups);
    m_annotationView->setGroups(groups);
    m_lineNumberView->updateWidth();
}

void VLBlameViewController::blameControllerDidFinishLoading(VLBlameController& controller,
                                                            const ErrorPtr& error)
{
    m_blameError = error;
    // Runs after a failure as well, so the columns show whatever annotations the controller holds
    // at the end.
    blameControllerDidUpdateBlame(controller);
    // A file that could not be read says so already; that explains the missing annotations too.
    if (m_blobError)
        return;
    // The first case that applies decides the text: failed annotations, then a cut file, then an
    // empty one. Otherwise the loading message is removed, except for a binary file, whose message
    // from blameControllerDidLoadBlob stays.
    if (error)
        setStatusText(VLFileViewMessage::textForError(tr("The annotations could not be loaded"), error));
    else if (m_textView->blobText().isTruncated())
        setStatusText(tooLargeText(m_textView->blobText()));
    else if (controller.hasLoadedBlob() && controller.blob().contents().isEmpty())
        setStatusText(emptyFileText());
    else if (!controller.hasLoadedBlob() || !VLBlobText::isBinary(controller.blob().contents()))
        setStatusText(QString());
}

void VLBlameViewController::setStatusText(const QString& text)
{
    if (!m_statusLabel)
        return;
    m_statusLabel->setText(text);
    // Hidden when empty, so the label takes no height above the columns.
    m_statusLabel->setVisible(!text.isEmpty());
}

void VLBlameViewController::showPopoverForGroup(qsizetype groupIndex)
{
    // The index comes from a click on the runs shown, so it is checked against the annotation
    // view's own groups.
    if (!m_blameController || groupIndex < 0 || groupIndex >= m_annotationView->groups().size())
        return;
    const ZODivBlameCommit* commit =
        m_blameController->blame().commitForHash(m_annotationView->groups()[groupIndex].commitHash);
    // A run can be on screen before its commit is known, or after the controller was replaced;
    // then no popover opens.
    if (!commit)
        return;
    VLBlameCommitPopover* popover = commitPopover();
    popover->setCommit(*commit);
    const QRect row = m_annotationView->rectOfGroup(groupIndex);
    // A long run may begin far above the viewport. One from -400 with a height of 1000 in a
    // viewport 600 high is cut to 0 to 600, which puts the popover beside the part in sight.
    const QRect visible = row.intersected(m_annotationView->viewport()->rect());
    popover->showBesideRect(
        QRect(m_annotationView->viewport()->mapToGlobal(visible.topLeft()), visible.size()));
}

void VLBlameViewController::showCommitOfGroup(qsizetype groupIndex)
{
    // The first press of a double click has already opened the popover. It is hidden before the
    // checks, so it goes away even when there is no commit to show.
    if (m_commitPopover)
        m_commitPopover->hide();
    if (!repository() || groupIndex < 0 || groupIndex >= m_annotationView->groups().size())
        return;
    const QString commitHash = m_annotationView->groups()[groupIndex].commitHash;
    // The working tree's lines belong to no commit yet.
    if (!commitHash.isEmpty() && commitHash != VLGitHelpers::workingTreeRevision())
        VLRepositoryUIController::sharedControllerForRepository(repository())
            ->showCommitForRevision(commitHash);
}
