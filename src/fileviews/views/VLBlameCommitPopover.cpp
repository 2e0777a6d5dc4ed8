#include "VLBlameCommitPopover.h"

#include "VLGeneralViewStyles.h"
#include "VLGitViewHelpers.h"
#include "VLViewStyles.h"
#include "VLWrappableText.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

// A tool-tip window, not a popup: a popup takes the click that closes it, so the second click of a
// double click on an annotation, which opens the commit, never reached the annotation.
VLBlameCommitPopover::VLBlameCommitPopover(QWidget* parent)
    : QFrame(parent, Qt::ToolTip)
    , m_hashLabel(new QLabel(this))
    , m_authorLabel(new QLabel(this))
    , m_dateLabel(new QLabel(this))
    , m_subjectLabel(new QLabel(this))
    , m_noteLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("VLBlameCommitPopover"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    m_hashLabel->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_hashLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_subjectLabel->setWordWrap(true);
    m_subjectLabel->setMaximumWidth(420);
    m_noteLabel->setWordWrap(true);
    m_noteLabel->setMaximumWidth(420);
    for (QLabel* label : {m_hashLabel, m_authorLabel, m_dateLabel, m_subjectLabel, m_noteLabel}) {
        // A subject or name with markup in it reads as it was written.
        label->setTextFormat(Qt::PlainText);
        layout->addWidget(label);
    }
}

void VLBlameCommitPopover::setCommit(const ZODivBlameCommit& commit)
{
    m_commit = commit;
    // Secondary, yet readable: a disabled label's grey all but vanishes on the popup's background.
    // Set at each showing, so that it follows the palette.
    for (QLabel* label : {m_hashLabel, m_authorLabel, m_dateLabel}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, VLViewStyles::general().secondaryTextColor);
        label->setPalette(palette);
    }
    m_hashLabel->setText(hashText());
    m_authorLabel->setText(authorText());
    m_dateLabel->setText(dateText());
    // A run too long for a line (a path, a URL) wraps at the edge instead of being cut off there.
    m_subjectLabel->setText(VLWrappableText::fromText(subjectText()));
    m_noteLabel->setText(noteText());
    m_noteLabel->setVisible(!noteText().isEmpty());
    adjustSize();
}

QString VLBlameCommitPopover::hashText() const
{
    return m_commit.commitHash;
}

QString VLBlameCommitPopover::authorText() const
{
    return m_commit.authorEmail.isEmpty()
               ? m_commit.authorName
               : QStringLiteral("%1 <%2>").arg(m_commit.authorName, m_commit.authorEmail);
}

QString VLBlameCommitPopover::dateText() const
{
    // The day it was committed, as the annotation's age counts it: a rebased commit's author date
    // may lie years before.
    return VLGitViewHelpers::localizedStringValueFromDate(m_commit.committerDate.toLocalTime(),
                                                          VLGitViewHelpers::DateFormatStyle::Absolute, false);
}

QString VLBlameCommitPopover::subjectText() const
{
    return m_commit.summary;
}

QString VLBlameCommitPopover::noteText() const
{
    return m_commit.isBoundary ? QStringLiteral("This shallow clone’s history starts at this commit: these "
                                                "lines were written in it or in a commit before it.")
                               : QString();
}

void VLBlameCommitPopover::showBesideRect(const QRect& rect)
{
    adjustSize();
    QPoint origin(rect.left() - width(), rect.top());
    const QScreen* screen = QApplication::screenAt(rect.center());
    if (screen && origin.x() < screen->availableGeometry().left())
        origin.setX(rect.right());
    move(origin);
    show();
}

void VLBlameCommitPopover::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    QFrame::showEvent(event);
}

void VLBlameCommitPopover::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QFrame::hideEvent(event);
}

bool VLBlameCommitPopover::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The click goes on to what it hit, as a click beside a transient popover does.
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget != this && !isAncestorOf(widget))
            hide();
        break;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
        break;
    case QEvent::ApplicationStateChange:
        if (qApp->applicationState() != Qt::ApplicationActive)
            hide();
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
