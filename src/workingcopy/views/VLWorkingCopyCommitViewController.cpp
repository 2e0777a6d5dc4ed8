#include "VLWorkingCopyCommitViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLCommitMessage.h"
#include "VLElidingLabel.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGitComposeCommitController.h"
#include "VLGitGPGConfig.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitUser.h"
#include "VLGitWorkingCopyActivity.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLGitWorkingTree.h"
#include "VLKeyEventObserver.h"
#include "VLNonMatchingGPGKeyAlert.h"
#include "VLWorkingCopyCommitterIdentityMenuGenerator.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "ZODivActor.h"
#include "ZODivHash.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A short hash as wide as one can be drawn.
QString widestShortHash(const QFontMetrics& metrics)
{
    QChar widest = QLatin1Char('0');
    for (const QChar digit : QStringLiteral("0123456789abcdef"))
        if (metrics.horizontalAdvance(digit) > metrics.horizontalAdvance(widest))
            widest = digit;
    return ZODivShortenHash(QString(40, widest));
}

} // namespace

VLWorkingCopyCommitViewController::VLWorkingCopyCommitViewController(
    const std::shared_ptr<VLGitRepository>& repository, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_composeCommitController(std::make_unique<VLGitComposeCommitController>(repository))
    , m_identityMenuGenerator(std::make_unique<VLWorkingCopyCommitterIdentityMenuGenerator>(repository))
{
    setRepository(repository);
    keyEventObserver().addObserverForKeyCode(Qt::Key_Enter, Qt::NoModifier);
    keyEventObserver().addObserverForKeyCode(Qt::Key_Return, Qt::ControlModifier);
    keyEventObserver().addObserverForKeyCode(Qt::Key_Enter, Qt::ControlModifier);
    connect(m_composeCommitController.get(), &VLGitComposeCommitController::didChange, this,
            &VLWorkingCopyCommitViewController::refreshControls);
    connect(m_composeCommitController.get(), &VLGitComposeCommitController::didFinishLoading, this,
            &VLWorkingCopyCommitViewController::updateOptions);
}

VLWorkingCopyCommitViewController::~VLWorkingCopyCommitViewController() = default;

QString VLWorkingCopyCommitViewController::commitButtonTitle() const
{
    if (m_committing)
        return tr("Committing…");
    return m_quickAmendOptionActive || m_composeCommitController->amends() ? tr("Amend") : tr("Commit");
}

QString VLWorkingCopyCommitViewController::amendOptionTitle() const
{
    const VLGitComposeCommitController& composer = *m_composeCommitController;
    if (!composer.amends() || composer.lastCommitHash().isEmpty())
        return tr("Amend");
    return tr("Amend %1").arg(ZODivShortenHash(composer.lastCommitHash()));
}

QWidget* VLWorkingCopyCommitViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyCommitView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);

    auto* subjectRow = new QHBoxLayout;
    m_subjectField = new QLineEdit(view);
    m_subjectField->setObjectName(QStringLiteral("commitSubjectTextField"));
    m_subjectField->setPlaceholderText(tr("Commit subject"));
    m_subjectCounter = new QLabel(view);
    m_subjectCounter->setObjectName(QStringLiteral("subjectCharacterCountLabel"));
    m_subjectCounter->setToolTip(tr("Characters left of the recommended subject length"));
    // A hook may keep git's commit running for long: the counter's place shows that it runs.
    m_commitProgressIndicator = new QProgressBar(view);
    m_commitProgressIndicator->setObjectName(QStringLiteral("commitProgressIndicator"));
    m_commitProgressIndicator->setRange(0, 0);
    m_commitProgressIndicator->setTextVisible(false);
    m_commitProgressIndicator->setFixedWidth(48);
    m_commitProgressIndicator->setToolTip(tr("Committing…"));
    m_commitProgressIndicator->hide();
    subjectRow->addWidget(m_subjectField, 1);
    subjectRow->addWidget(m_subjectCounter);
    subjectRow->addWidget(m_commitProgressIndicator);
    layout->addLayout(subjectRow);

    m_bodyField = new QPlainTextEdit(view);
    m_bodyField->setObjectName(QStringLiteral("commitBodyTextField"));
    m_bodyField->setPlaceholderText(tr("Description"));
    m_bodyField->setTabChangesFocus(true);
    m_bodyField->setFixedHeight(90);
    m_bodyField->hide();

    auto* optionsRow = new QHBoxLayout;
    m_amendCheckbox = new QCheckBox(tr("Amend"), view);
    m_amendCheckbox->setObjectName(QStringLiteral("amendCheckbox"));
    // Ticked, the box names the commit it amends ("Amend 1a2b3c4"). It keeps that room from the start,
    // so that ticking it neither cuts its title in a narrow column nor moves the divider beside it.
    m_amendCheckbox->setText(tr("Amend %1").arg(widestShortHash(m_amendCheckbox->fontMetrics())));
    m_amendCheckbox->setMinimumWidth(m_amendCheckbox->sizeHint().width());
    m_amendCheckbox->setText(tr("Amend"));
    m_signOffCheckbox = new QCheckBox(tr("Sign Off"), view);
    m_signOffCheckbox->setObjectName(QStringLiteral("signOffCheckbox"));
    // A long name and address give way to the options and buttons beside them, cut with an ellipsis.
    m_identityLabel = new VLElidingLabel(view);
    m_identityLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_identityLabel->setObjectName(QStringLiteral("committerIdentityLabel"));
    m_identityLabel->setForegroundRole(QPalette::PlaceholderText);
    m_identityButton = new QToolButton(view);
    m_identityButton->setObjectName(QStringLiteral("userProfileButton"));
    m_identityButton->setText(tr("Identity"));
    m_identityButton->setToolTip(tr("Click to select profile"));
    m_identityButton->setPopupMode(QToolButton::InstantPopup);
    m_identityButton->setMenu(m_identityMenuGenerator->menu());
    // Profiles change elsewhere (the preferences, another window): the menu is made as it opens.
    connect(m_identityMenuGenerator->menu(), &QMenu::aboutToShow, m_identityMenuGenerator.get(),
            [this] { m_identityMenuGenerator->update(); });
    m_stageButton = new QPushButton(tr("Stage All"), view);
    m_stageButton->setObjectName(QStringLiteral("stageAllButton"));
    m_stageButton->setAutoDefault(false);
    m_commitButton = new QPushButton(tr("Commit"), view);
    m_commitButton->setObjectName(QStringLiteral("commitButton"));
    m_commitButton->setDefault(true);
    optionsRow->addWidget(m_amendCheckbox);
    optionsRow->addWidget(m_signOffCheckbox);
    optionsRow->addStretch(1);
    optionsRow->addWidget(m_identityLabel);
    optionsRow->addWidget(m_identityButton);
    optionsRow->addWidget(m_stageButton);
    optionsRow->addWidget(m_commitButton);
    // Wrapped, Amend and Sign Off go above the buttons: Tab, which goes from them to Commit, then
    // moves down the area, not back up.
    m_wrappedOptionsRow = new QHBoxLayout;
    m_wrappedOptionsRow->addStretch(1);
    layout->addLayout(m_wrappedOptionsRow);
    m_authorRow = new QHBoxLayout;
    layout->addLayout(m_authorRow);
    layout->addLayout(optionsRow);
    m_optionsRow = optionsRow;
    view->installEventFilter(this);
    // The description opens under the buttons, so that they stay put when the subject takes the
    // focus; Tab still goes from the subject to the description.
    layout->addWidget(m_bodyField);
    // Any room to spare goes below, so that nothing moves when the description opens.
    layout->addStretch(1);
    QWidget::setTabOrder(m_subjectField, m_bodyField);
    return view;
}

void VLWorkingCopyCommitViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    VLGitComposeCommitController& composer = *m_composeCommitController;
    composer.setSignsOff(UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsCommitOptionSignOff)));
    m_subjectField->installEventFilter(this);
    m_bodyField->installEventFilter(this);
    // The draft is saved a second after the last keystroke too, not only when a field is left, so
    // that a crash or a kill loses no more than that second of typing.
    m_draftSaveTimer = new QTimer(this);
    m_draftSaveTimer->setSingleShot(true);
    m_draftSaveTimer->setInterval(1000);
    connect(m_draftSaveTimer, &QTimer::timeout, this,
            [this] { m_composeCommitController->saveDraftIfNeeded(); });
    connect(m_subjectField, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A line edit keeps the line breaks of pasted text, all on one line and counted as subject.
        if (const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
            lineBreak >= 0)
            return splitPastedSubject(text, lineBreak);
        m_composeCommitController->setSubject(text);
        m_draftSaveTimer->start();
    });
    connect(m_subjectField, &QLineEdit::editingFinished, this, [this] {
        m_composeCommitController->saveDraftIfNeeded();
        QTimer::singleShot(200, this, [this] { collapseCommitBodyFieldIfNeeded(); });
    });
    connect(m_bodyField, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bodyField->toPlainText() != m_composeCommitController->body()) {
            m_composeCommitController->setBody(m_bodyField->toPlainText());
            m_draftSaveTimer->start();
        }
    });
    connect(m_amendCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked != m_composeCommitController->amends())
            m_composeCommitController->setAmends(checked);
        updateIdentity();
    });
    connect(m_signOffCheckbox, &QCheckBox::toggled, this, [this](bool checked) {
        m_composeCommitController->setSignsOff(checked);
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsCommitOptionSignOff),
                                                      checked);
    });
    connect(m_commitButton, &QPushButton::clicked, this, &VLWorkingCopyCommitViewController::commit);
    // While git commits, the button beside "Committing…" stops the commit.
    connect(m_stageButton, &QPushButton::clicked, this, [this] {
        if (m_committing)
            VLWorkingCopyRepositoryCommands::forRepository(repository()).cancelCommit();
        else
            stageAllItems();
    });
    updateStagingState();
    refreshControls();
}

void VLWorkingCopyCommitViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    m_composeCommitController->reload();
    keyEventObserver().startObserving();
    const auto activity =
        VLGitWorkingCopyActivityManager::sharedManager().currentActivityForRepository(*repository());
    const bool isUpdating = activity && activity->updateAction() != 0;
    if (isUpdating && !m_viewIsLocked)
        lockView();
    else if (!isUpdating && m_viewIsLocked)
        unlockView();
    // Hidden, the view heard no working-tree change.
    updateStagingState();
    updateOptions();
}

void VLWorkingCopyCommitViewController::viewWillDisappear()
{
    m_composeCommitController->saveDraftIfNeeded();
    keyEventObserver().stopObserving();
    VLAbstractRepositoryViewController::viewWillDisappear();
}

bool VLWorkingCopyCommitViewController::isEditingCommitMessage() const
{
    if (!isViewLoaded())
        return false;
    // The window's own focus: the one that gets the keys whenever the window is active.
    const QWidget* focus = m_subjectField->window()->focusWidget();
    return focus && (focus == m_subjectField || focus == m_bodyField || m_bodyField->isAncestorOf(focus));
}

void VLWorkingCopyCommitViewController::commit()
{
    if (!m_composeCommitController->canCommit() || m_committing || m_waitsForGPGKeys)
        return;
    const auto gpgConfig = repository()->gpgConfig();
    if (!gpgConfig || !gpgConfig->isSigningEnabled()) {
        performCommit();
        return;
    }
    // The key's address is compared with gpg's listing, which a first run has yet to read: the
    // commit waits for it (at once once read) rather than going to pinentry unasked.
    m_waitsForGPGKeys = true;
    const QPointer<VLWorkingCopyCommitViewController> self(this);
    VLGPGKeyManager::sharedManager().performWithLoadedKeys([self] {
        if (!self)
            return;
        self->m_waitsForGPGKeys = false;
        if (self->m_composeCommitController->canCommit() && !self->m_committing)
            self->commitSigned();
    });
}

void VLWorkingCopyCommitViewController::commitSigned()
{
    m_composeCommitController->reloadGPGKey();
    if (!m_composeCommitController->isMatchingGPGProfile() &&
        UserDefaults::standardUserDefaults().boolForKey(
            QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail))) {
        const auto user = repository()->user();
        const QPointer<VLWorkingCopyCommitViewController> self(this);
        VLNonMatchingGPGKeyAlert::present(view()->window(), m_composeCommitController->gpgKey()->email(),
                                          user ? user->email() : QString(), [self](bool commits) {
                                              if (self && commits)
                                                  self->performCommit();
                                          });
        return;
    }
    performCommit();
}

void VLWorkingCopyCommitViewController::performCommit()
{
    VLWorkingCopyRepositoryCommands::forRepository(repository())
        .commitWithMessage(m_composeCommitController->commitMessage(),
                           m_composeCommitController->commitOptions());
}

void VLWorkingCopyCommitViewController::updateComposeCommitMessage(const QString& message)
{
    if (!message.isEmpty()) {
        const VLCommitMessage split = VLCommitMessage::commitMessageWithMessage(message);
        m_composeCommitController->setSubject(split.subject());
        m_composeCommitController->setBody(split.body());
        m_composeCommitController->reload();
    }
    if (!isViewLoaded())
        return;
    m_subjectField->setFocus();
    // Given to be edited on: typing goes on after the subject.
    m_subjectField->end(false);
    expandCommitBodyField();
}

QString VLWorkingCopyCommitViewController::stageButtonTitle() const
{
    if (m_committing)
        return tr("Cancel");
    return m_unstageAllOptionActive ? tr("Unstage All") : tr("Stage All");
}

void VLWorkingCopyCommitViewController::stageAllItems()
{
    if (m_viewIsLocked || m_committing)
        return;
    // Both go through the working copy's commands, which decide what Stage All leaves out.
    VLWorkingCopyRepositoryCommands& commands = VLWorkingCopyRepositoryCommands::forRepository(repository());
    if (m_unstageAllOptionActive)
        commands.unstageAllEntries();
    else
        commands.stageAllEntries();
}

void VLWorkingCopyCommitViewController::updateStagingState()
{
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    m_canStageChanges = workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unstaged);
    m_canUnstageChanges = workingTree.hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Staged);
    m_unstageAllOptionActive = !m_canStageChanges && m_canUnstageChanges;
}

void VLWorkingCopyCommitViewController::updateOptions()
{
    VLGitComposeCommitController& composer = *m_composeCommitController;
    if (keyEventObserver().isAlternateKeyDown()) {
        if (!isEditingCommitMessage() && !composer.isInitialCommit() && composer.canAmend() &&
            !composer.amends()) {
            m_quickAmendOptionActive = true;
            composer.setAmends(true);
        }
        if (m_canUnstageChanges)
            m_unstageAllOptionActive = true;
    } else {
        if (m_quickAmendOptionActive) {
            m_quickAmendOptionActive = false;
            composer.setAmends(false);
        }
        // With nothing left to stage, Unstage All stays.
        if (m_unstageAllOptionActive && m_canStageChanges)
            m_unstageAllOptionActive = false;
    }
    updateIdentity();
    refreshControls();
}

void VLWorkingCopyCommitViewController::updateIdentity()
{
    if (!isViewLoaded())
        return;
    const auto user = repository()->user();
    const QString name = user ? user->name() : QString();
    const QString email = user ? user->email() : QString();
    const QString identity = email.isEmpty()  ? name
                             : name.isEmpty() ? QStringLiteral("<%1>").arg(email)
                                              : QStringLiteral("%1 <%2>").arg(name, email);
    // An amend keeps its commit's author, as git's does: the label names the author the commit
    // goes on to show, not the committer, where they differ.
    const VLGitComposeCommitController& composer = *m_composeCommitController;
    const QString& author = composer.lastCommitAuthor();
    const bool keepsAnotherAuthor =
        composer.amends() && !author.isEmpty() && author != ZODivActor::displayNameWithName(name, email);
    // Neither this repository nor the user's settings name anyone: the label says so, and where to
    // set one, instead of standing empty.
    const bool hasIdentity = !name.isEmpty() || !email.isEmpty();
    const QString text = keepsAnotherAuthor ? tr("Author: %1").arg(author)
                         : hasIdentity      ? identity
                                            : tr("No committer identity set");
    m_identityLabel->setToolTip(
        keepsAnotherAuthor ? tr("Amending keeps the commit's author; %1 becomes its committer.").arg(identity)
        : hasIdentity
            ? QString()
            : tr("Neither this repository nor your Git settings name a committer: git guesses one from the "
                 "system or refuses the commit. Set a name and an e-mail address under Identity ▸ Edit "
                 "Committer Identity…, or for every repository with File ▸ Git Identity…."));
    m_identityLabel->setText(text);
    m_identityLabelNamesAuthor = keepsAnotherAuthor;
    // The beginning of the name stays in sight however narrow the column; the rest gives way.
    const QFontMetrics metrics = m_identityLabel->fontMetrics();
    m_identityLabel->setMinimumWidth(std::min(metrics.horizontalAdvance(text), metrics.averageCharWidth() * 12));
    m_identityMenuGenerator->update();
    placeOptions();
}

void VLWorkingCopyCommitViewController::placeOptions()
{
    // A window narrower than its panes' least widths squeezes this column below its own, and the
    // layout then cuts the widest of the row, the check boxes' titles.
    const QMargins margins = view()->layout()->contentsMargins();
    const int spacing = m_optionsRow->spacing();
    const auto widthOf = [spacing](std::initializer_list<const QWidget*> widgets) {
        int width = 0;
        for (const QWidget* widget : widgets)
            if (!widget->isHidden())
                width += std::max(widget->minimumWidth(), widget->minimumSizeHint().width()) + spacing;
        return width;
    };
    const int available = view()->width() - margins.left() - margins.right() + spacing;
    const int buttons = widthOf({m_identityButton, m_stageButton, m_commitButton});
    const int checkBoxes = widthOf({m_amendCheckbox, m_signOffCheckbox});
    // Whose commit an amend keeps must be read whole: cut, its e-mail went first.
    const bool namesAuthor = m_identityLabelNamesAuthor;
    const int label = namesAuthor
                          ? m_identityLabel->fontMetrics().horizontalAdvance(m_identityLabel->text()) +
                                m_identityLabel->contentsMargins().left() +
                                m_identityLabel->contentsMargins().right() + spacing
                          : widthOf({m_identityLabel});
    const bool labelAlone = namesAuthor && available < label + buttons;
    const bool wraps = available < checkBoxes + (labelAlone ? 0 : label) + buttons;
    if (labelAlone != (m_authorRow->indexOf(m_identityLabel) >= 0)) {
        (labelAlone ? m_optionsRow : m_authorRow)->removeWidget(m_identityLabel);
        if (labelAlone)
            m_authorRow->addWidget(m_identityLabel);
        else
            m_optionsRow->insertWidget(m_optionsRow->indexOf(m_identityButton), m_identityLabel);
    }
    // On one row the options would hold the column at their width, so that a column narrowed
    // again (by the user, or given back after a merge) could never wrap them. Until it is shown,
    // the one row gives the width the column starts at.
    const int wrappedWidth = std::max(checkBoxes, labelAlone ? std::max(label, buttons) : label + buttons) -
                             spacing + margins.left() + margins.right();
    view()->setMinimumWidth(wraps || !view()->isVisible() ? 0 : wrappedWidth);
    if (wraps == (m_wrappedOptionsRow->indexOf(m_amendCheckbox) >= 0))
        return;
    QHBoxLayout* from = wraps ? m_optionsRow : m_wrappedOptionsRow;
    QHBoxLayout* to = wraps ? m_wrappedOptionsRow : m_optionsRow;
    from->removeWidget(m_amendCheckbox);
    from->removeWidget(m_signOffCheckbox);
    to->insertWidget(0, m_amendCheckbox);
    to->insertWidget(1, m_signOffCheckbox);
}

void VLWorkingCopyCommitViewController::refreshControls()
{
    if (!isViewLoaded())
        return;
    const VLGitComposeCommitController& composer = *m_composeCommitController;
    if (m_subjectField->text() != composer.subject()) {
        m_subjectField->setText(composer.subject());
        // A subject put in without typing (an amended commit's, a draft, a merge's) reads from its
        // start: the line edit scrolls to its end, where the cursor goes, and hides a long one's start.
        if (!m_subjectField->hasFocus())
            m_subjectField->home(false);
    }
    if (m_bodyField->toPlainText() != composer.body()) {
        m_bodyField->setPlainText(composer.body());
        // A message that goes without the user typing (a quick amend's, once Alt is released)
        // takes its emptied description with it.
        if (!composer.body().isEmpty())
            expandCommitBodyField();
        else
            collapseCommitBodyFieldIfNeeded();
    }
    const qint64 remaining = composer.remainingSubjectCharacterCount();
    m_subjectCounter->setText(QString::number(remaining));
    m_subjectCounter->setForegroundRole(remaining < 0 ? QPalette::Highlight : QPalette::PlaceholderText);
    const QSignalBlocker amendBlocker(m_amendCheckbox);
    m_amendCheckbox->setChecked(composer.amends());
    m_amendCheckbox->setText(amendOptionTitle());
    m_amendCheckbox->setEnabled(!m_viewIsLocked && !composer.isAmendRequired() &&
                                (composer.canAmend() || composer.amends()));
    const QSignalBlocker signOffBlocker(m_signOffCheckbox);
    m_signOffCheckbox->setChecked(composer.signsOff());
    m_signOffCheckbox->setEnabled(!m_viewIsLocked);
    m_subjectField->setReadOnly(m_viewIsLocked);
    m_bodyField->setReadOnly(m_viewIsLocked);
    m_commitButton->setText(commitButtonTitle());
    const bool commits = !m_viewIsLocked && !m_committing && composer.canCommit();
    // Turned off with the keyboard, the button would pass it on to the toolbar's search field, where
    // the next keys go unseen: the subject takes it, ready for the next commit.
    if (!commits && m_commitButton->hasFocus())
        m_subjectField->setFocus(Qt::OtherFocusReason);
    m_commitButton->setEnabled(commits);
    m_stageButton->setText(stageButtonTitle());
    m_stageButton->setEnabled(m_committing ||
                              (!m_viewIsLocked && (m_canStageChanges || m_canUnstageChanges)));
    // The identity git commits with is read as the commit starts; another chosen meanwhile would
    // show a committer the commit does not get.
    m_identityButton->setEnabled(!m_viewIsLocked);
    m_subjectCounter->setVisible(!m_committing);
    m_commitProgressIndicator->setVisible(m_committing);
}

void VLWorkingCopyCommitViewController::lockView()
{
    m_viewIsLocked = true;
    keyEventObserver().stopObserving();
    refreshControls();
}

void VLWorkingCopyCommitViewController::unlockView()
{
    m_viewIsLocked = false;
    if (view()->isVisible())
        keyEventObserver().startObserving();
    refreshControls();
}

void VLWorkingCopyCommitViewController::expandCommitBodyField()
{
    if (isViewLoaded())
        m_bodyField->show();
}

void VLWorkingCopyCommitViewController::splitPastedSubject(const QString& text, qsizetype lineBreak)
{
    QString rest = text.mid(lineBreak);
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // The line breaks before the rest are the blank line that joining subject and description puts back.
    rest.remove(QRegularExpression(QStringLiteral("^\\n+")));
    const QString body = m_composeCommitController->body();
    m_composeCommitController->setSubject(text.left(lineBreak));
    m_composeCommitController->setBody(body.isEmpty() || rest.isEmpty() ? rest + body : rest + u'\n' + body);
    m_draftSaveTimer->start();
    if (rest.isEmpty())
        return;
    expandCommitBodyField();
    m_bodyField->setFocus(Qt::OtherFocusReason);
    QTextCursor cursor = m_bodyField->textCursor();
    cursor.setPosition(int(rest.size()));
    m_bodyField->setTextCursor(cursor);
}

void VLWorkingCopyCommitViewController::collapseCommitBodyFieldIfNeeded()
{
    if (isViewLoaded() && m_composeCommitController->body().isEmpty() && !isEditingCommitMessage())
        m_bodyField->hide();
}

bool VLWorkingCopyCommitViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A field with nothing of its own to undo or redo leaves the keys to Edit ▸ Undo and Redo, the
    // repository's steps; a text field would otherwise take them and do nothing.
    if ((watched == m_subjectField || watched == m_bodyField) && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        if (undo || key->matches(QKeySequence::Redo)) {
            const bool hasOwnStep =
                watched == m_subjectField
                    ? (undo ? m_subjectField->isUndoAvailable() : m_subjectField->isRedoAvailable())
                    : (undo ? m_bodyField->document()->isUndoAvailable()
                            : m_bodyField->document()->isRedoAvailable());
            if (!hasOwnStep) {
                event->ignore();
                return true;
            }
        }
    }
    if (isViewLoaded() && watched == view() && event->type() == QEvent::Resize)
        placeOptions();
    if (watched == m_subjectField && event->type() == QEvent::FocusIn)
        expandCommitBodyField();
    if (watched == m_bodyField && event->type() == QEvent::FocusOut) {
        m_composeCommitController->saveDraftIfNeeded();
        QTimer::singleShot(200, this, [this] { collapseCommitBodyFieldIfNeeded(); });
    }
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}

void VLWorkingCopyCommitViewController::repositoryDidUpdate(const Notification&)
{
    updateOptions();
}

void VLWorkingCopyCommitViewController::repositoryDidUpdateBranches(const Notification&)
{
    m_composeCommitController->reload();
}

void VLWorkingCopyCommitViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    updateStagingState();
    m_composeCommitController->reload();
    refreshControls();
}

void VLWorkingCopyCommitViewController::repositoryWillUpdateWorkingCopy(const Notification&)
{
    lockView();
}

void VLWorkingCopyCommitViewController::repositoryDidUpdateWorkingCopy(const Notification&)
{
    unlockView();
}

void VLWorkingCopyCommitViewController::repositoryDidStartCommit(const Notification&)
{
    m_committing = true;
    lockView();
}

void VLWorkingCopyCommitViewController::repositoryDidFinishCommit(const Notification& notification)
{
    m_committing = false;
    if (notification.userInfo.contains(QString::fromLatin1(VLGitNotificationErrorKey))) {
        // The text stays for another try; the command shows the error.
        updateOptions();
        unlockView();
        return;
    }
    if (m_composeCommitController->isDefaultComposeMode())
        m_composeCommitController->clearDraft();
    m_composeCommitController->reset();
    if (isViewLoaded())
        m_bodyField->hide();
    updateOptions();
    unlockView();
}

void VLWorkingCopyCommitViewController::alternateKeyDown(QKeyEvent*)
{
    updateOptions();
}

void VLWorkingCopyCommitViewController::alternateKeyUp(QKeyEvent*)
{
    updateOptions();
}

bool VLWorkingCopyCommitViewController::shouldHandleObservedKeyEquivalentEvent(QKeyEvent*)
{
    return isEditingCommitMessage();
}

void VLWorkingCopyCommitViewController::observedKeyEquivalentPressed(QKeyEvent*)
{
    if (m_composeCommitController->canCommit())
        commit();
    else
        QApplication::beep();
}
