#include "VLMergeConflictViewController.h"

#include "MainQueue.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTreeManager.h"
#include "VLWorkingCopyRepositoryCommands.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Resolution modes of the working tree's resolve command.
constexpr qint64 ResolveByAdding = 1;
constexpr qint64 ResolveWithMine = 3;
constexpr qint64 ResolveWithTheirs = 4;

QString textOfSide(const std::optional<QByteArray>& contents)
{
    if (!contents)
        return VLMergeConflictViewController::tr("This side deleted the file.");
    if (contents->contains('\0'))
        return VLMergeConflictViewController::tr("Binary file");
    return QString::fromUtf8(*contents);
}

} // namespace

QWidget* VLMergeConflictViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("mergeConflictView"));
    auto* layout = new QVBoxLayout(view);
    auto* sides = new QGridLayout;
    const auto addSide = [&](int column, const QString& title, const char* name,
                             QPointer<QToolButton>& button, QPointer<QPlainTextEdit>& text, Choice choice) {
        button = new QToolButton(view);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(title);
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this,
                [this, choice](bool checked) { setChoice(checked ? choice : Choice::None); });
        text = new QPlainTextEdit(view);
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        sides->addWidget(button, 0, column);
        sides->addWidget(text, 1, column);
    };
    addSide(0, tr("MY VERSION"), "myVersionButton", m_mineButton, m_mineText, Choice::Mine);
    addSide(1, tr("THEIR VERSION"), "theirVersionButton", m_theirsButton, m_theirsText, Choice::Theirs);
    layout->addLayout(sides, 1);
    m_messageLabel = new QLabel(view);
    m_messageLabel->setObjectName(QStringLiteral("conflictMessage"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->hide();
    layout->addWidget(m_messageLabel);
    auto* bar = new QHBoxLayout;
    m_mergeToolButton = new QPushButton(tr("Resolve Using Merge Tool"), view);
    m_mergeToolButton->setObjectName(QStringLiteral("mergeToolButton"));
    connect(m_mergeToolButton, &QPushButton::clicked, this, [this] {
        // The diff area runs the chosen tool (asking for one first) and reloads what it resolved.
        if (m_entry && repository())
            VLDiffRepositoryCommands::forRepository(repository()).openMergeToolForEntry(*m_entry);
    });
    m_resolveButton = new QPushButton(view);
    m_resolveButton->setObjectName(QStringLiteral("resolveButton"));
    m_resolveButton->setDefault(true);
    connect(m_resolveButton, &QPushButton::clicked, this, [this] { resolve(); });
    bar->addWidget(m_mergeToolButton);
    bar->addStretch(1);
    bar->addWidget(m_resolveButton);
    layout->addLayout(bar);
    m_resolveButton->setText(resolveButtonTitle());
    m_mineButton->setChecked(m_choice == Choice::Mine);
    m_theirsButton->setChecked(m_choice == Choice::Theirs);
    return view;
}

void VLMergeConflictViewController::viewDidLoad()
{
    VLWorkingCopyConflictViewController::viewDidLoad();
    load();
}

void VLMergeConflictViewController::setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry)
{
    const bool isNewFile = !m_entry || m_entry->filePath() != entry.filePath();
    m_entry = entry;
    if (isNewFile)
        setChoice(Choice::None);
    // The sides live in the index, which every reload may have changed.
    if (isViewLoaded())
        load();
}

void VLMergeConflictViewController::setChoice(Choice choice)
{
    m_choice = choice;
    if (!isViewLoaded())
        return;
    m_mineButton->setChecked(choice == Choice::Mine);
    m_theirsButton->setChecked(choice == Choice::Theirs);
    m_resolveButton->setText(resolveButtonTitle());
}

QString VLMergeConflictViewController::resolveButtonTitle() const
{
    switch (m_choice) {
    case Choice::Mine:
        return tr("Resolve Using My Version");
    case Choice::Theirs:
        return tr("Resolve Using Their Version");
    case Choice::None:
        break;
    }
    return tr("Resolve Using Current Version");
}

void VLMergeConflictViewController::resolve()
{
    if (!m_entry || !repository())
        return;
    const qint64 mode = m_choice == Choice::Mine     ? ResolveWithMine
                        : m_choice == Choice::Theirs ? ResolveWithTheirs
                                                     : ResolveByAdding;
    VLWorkingCopyRepositoryCommands::forRepository(repository()).resolveConflictedEntries({*m_entry}, mode);
}

void VLMergeConflictViewController::load()
{
    if (!m_entry || !repository() || !m_entry->isUnmerged())
        return;
    const quint64 number = ++m_loadNumber;
    const QPointer<VLMergeConflictViewController> self(this);
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->loadMergeConflictInfoForEntry(
            *m_entry, [self, number](const VLGitMergeConflictInfo& info, const ErrorPtr& error) {
                MainQueue::async([self, number, info, error] {
                    // Only the newest load is shown.
                    if (!self || number != self->m_loadNumber)
                        return;
                    if (error)
                        self->showError(error);
                    else
                        self->showInfo(info);
                });
            });
}

void VLMergeConflictViewController::showInfo(const VLGitMergeConflictInfo& info)
{
    m_messageLabel->hide();
    m_mineText->setPlainText(textOfSide(info.myContents));
    m_theirsText->setPlainText(textOfSide(info.theirContents));
}

void VLMergeConflictViewController::showError(const ErrorPtr& error)
{
    m_messageLabel->setText(tr("The versions of this file could not be read: %1")
                                .arg(error ? error->localizedFailureReason() : QString()));
    m_messageLabel->show();
}
