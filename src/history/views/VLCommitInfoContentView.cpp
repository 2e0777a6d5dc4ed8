/*
 * Lays out one commit's header line, subject, avatar and, when expanded, its message body, with an
 * arrow button that switches between the two states. setCommit and setContentType store the new
 * state and call rebuildContent, which rewrites the labels, the avatar and the button from
 * m_commit and m_contentType. A click goes through toggleView, which also emits
 * contentTypeDidChange; the setters themselves emit nothing. A null commit has no body, so it
 * forces the collapsed state and disables the button.
 */
#include "VLCommitInfoContentView.h"

#include "VLAvatarImageView.h"
#include "VLElidingLabel.h"
#include "VLGitViewHelpers.h"
#include "VLSingleLineText.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

namespace {

template <typename Label = QLabel> Label* makeLabel(QWidget* parent, const char* name)
{
    auto* label = new Label(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Absolute, so that a text that starts in a right-to-left script still starts at the left.
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    return label;
}

} // namespace

VLCommitInfoContentView::VLCommitInfoContentView(QWidget* parent)
    : QWidget(parent)
{
    // A long name gives way in its line, so that when the commit was made still shows.
    m_headerLabel = makeLabel<VLElidingLabel>(this, "commitInfoHeader");
    m_headerLabel->setForegroundRole(QPalette::PlaceholderText);
    m_subjectLabel = makeLabel(this, "commitInfoSubject");
    m_subjectLabel->setWordWrap(true);
    m_bodyLabel = makeLabel(this, "commitInfoBody");
    m_bodyLabel->setWordWrap(true);
    m_avatarImageView = new VLAvatarImageView(this);
    m_avatarImageView->setPreferredMaxLayoutSize({40, 40});
    m_toggleButton = new QToolButton(this);
    m_toggleButton->setObjectName(QStringLiteral("commitInfoToggle"));
    m_toggleButton->setCheckable(true);
    m_toggleButton->setAutoRaise(true);
    m_toggleButton->setArrowType(Qt::RightArrow);
    m_toggleButton->setToolTip(tr("Show Message"));
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(4);
    layout->addWidget(m_headerLabel, 0, 0);
    layout->addWidget(m_subjectLabel, 1, 0);
    layout->addWidget(m_bodyLabel, 2, 0);
    layout->addWidget(m_avatarImageView, 0, 1, 3, 1, Qt::AlignTop);
    layout->addWidget(m_toggleButton, 0, 2, Qt::AlignTop);
    layout->setColumnStretch(0, 1);
    // A click has already flipped the button's checked state; rebuildContent sets it again from
    // m_contentType, and setChecked emits no clicked signal, so this can't loop.
    connect(m_toggleButton, &QToolButton::clicked, this, [this] { toggleView(); });
    rebuildContent();
}

QLabel* VLCommitInfoContentView::headerLabel() const
{
    return m_headerLabel;
}

// A null commit gives nullopt, which is not the same as an empty body: rebuildContent disables the
// button for nullopt but leaves it enabled for an empty string.
std::optional<QString> VLCommitInfoContentView::bodyOfCommit(const VLGitCommit& commit)
{
    if (commit.isNull())
        return std::nullopt;
    return commit.body();
}

void VLCommitInfoContentView::setCommit(const VLGitCommit& commit)
{
    // The null states are compared first, so hashes are read only when both commits exist. Going
    // from null to a commit counts as a change, as does the reverse; two nulls or two equal hashes
    // don't.
    const bool isOther = commit.isNull() != m_commit.isNull() ||
                         (!commit.isNull() && commit.commitHash() != m_commit.commitHash());
    m_commit = commit;
    if (isOther)
        rebuildContent();
}

void VLCommitInfoContentView::setContentType(ContentType contentType)
{
    if (contentType == m_contentType)
        return;
    m_contentType = contentType;
    rebuildContent();
}

void VLCommitInfoContentView::toggleView()
{
    setContentType(m_contentType == Collapsed ? Expanded : Collapsed);
    Q_EMIT contentTypeDidChange();
}

void VLCommitInfoContentView::rebuildContent()
{
    const std::optional<QString> body = bodyOfCommit(m_commit);
    // The expanded state survives a switch from one commit to another, but without a body it is
    // reset here. The field is written directly, as setContentType would call this method again.
    if (!body)
        m_contentType = Collapsed;
    m_toggleButton->setEnabled(body.has_value());
    m_toggleButton->setChecked(m_contentType == Expanded);
    m_toggleButton->setArrowType(m_contentType == Expanded ? Qt::DownArrow : Qt::RightArrow);
    if (m_commit.isNull()) {
        m_headerLabel->clear();
        m_subjectLabel->clear();
        m_avatarImageView->setAvatarName(QString());
        m_avatarImageView->setGravatarEmailAddress(QString());
    } else {
        const VLGitActor author = m_commit.author();
        const VLGitViewHelpers::DateFormatStyle style = VLGitViewHelpers::userDateFormatStyle();
        // The name is the author's but the date is the committer's, so after an amend or rebase it
        // tells when the commit was last rewritten.
        const QString date = VLGitViewHelpers::localizedStringValueFromDate(
            m_commit.committerDate().toLocalTime(), style, false);
        const QString name = VLGitViewHelpers::nameOpeningSentence(
            VLSingleLineText::fromText(author.name().value_or(QString())));
        m_headerLabel->setPartElidedFirst(name);
        // A relative date reads "today" or "3 days ago": "committed on today" is no sentence.
        m_headerLabel->setText((style == VLGitViewHelpers::DateFormatStyle::Relative
                                    ? tr("%1 committed %2")
                                    : tr("%1 committed on %2"))
                                   .arg(name, date));
        m_subjectLabel->setText(VLSingleLineText::fromText(m_commit.subject()));
        m_avatarImageView->setAvatarName(author.name().value_or(QString()));
        // Looked up only when the user allows it; the initials stand in otherwise.
        m_avatarImageView->setGravatarEmailAddress(author.email().value_or(QString()));
    }
    const bool expanded = m_contentType == Expanded && body;
    m_bodyLabel->setText(expanded ? body->trimmed() : QString());
    m_bodyLabel->setVisible(expanded);
    m_avatarImageView->setPreferredMaxLayoutSize(expanded ? QSize(80, 80) : QSize(40, 40));
    m_avatarImageView->update();
    // The body's visibility and the avatar's size change the height, so the parent layout has to
    // ask for the size hint again.
    updateGeometry();
}

int VLCommitInfoContentView::heightForWidth(int width) const
{
    // The layout measures each label at the width it really gets beside the avatar and the button:
    // a guess of that width that left out the button cut off the last line of a long subject.
    return layout()->totalHeightForWidth(width);
}

QSize VLCommitInfoContentView::sizeHint() const
{
    // Before the view has a width, the height is worked out for 300; at a width of 500 the hint is
    // still 300 wide, with the height needed at 500.
    return {300, heightForWidth(width() > 0 ? width() : 300)};
}
