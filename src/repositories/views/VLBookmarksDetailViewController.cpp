#include "VLBookmarksDetailViewController.h"

#include "VLBookmark.h"
#include "VLBookmarksController.h"
#include "VLBookmarksSidebarItem.h"
#include "VLGitRepository.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

VLBookmarksDetailViewController::VLBookmarksDetailViewController(VLBookmarksController& bookmarkController,
                                                                 QObject* parent)
    : VLViewController(parent)
    , m_bookmarkController(bookmarkController)
{
}

void VLBookmarksDetailViewController::setBookmark(const std::shared_ptr<VLBookmark>& bookmark)
{
    m_bookmark = bookmark;
    if (isViewLoaded())
        updateViewComponents();
}

QString VLBookmarksDetailViewController::stateText() const
{
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    if (!repository)
        return {};
    if (!QFileInfo::exists(repository->fileURL().toLocalFile()))
        return tr("The repository's folder is missing.");
    if (!repository->isValid())
        return tr("The folder is no longer a Git repository.");
    QString text = repository->isBare() ? tr("Bare repository") : tr("Repository with working copy");
    if (repository->lastOpenedDate().isValid())
        text +=
            QLatin1Char('\n') +
            tr("Last opened %1").arg(QLocale().toString(repository->lastOpenedDate(), QLocale::LongFormat));
    return text;
}

QWidget* VLBookmarksDetailViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLBookmarksDetailView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(24, 24, 24, 24);
    m_titleLabel = new QLabel(view);
    m_titleLabel->setObjectName(QStringLiteral("bookmarkTitle"));
    QFont font = m_titleLabel->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    m_titleLabel->setFont(font);
    m_pathLabel = new QLabel(view);
    m_pathLabel->setObjectName(QStringLiteral("bookmarkPath"));
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_stateLabel = new QLabel(view);
    m_stateLabel->setObjectName(QStringLiteral("bookmarkState"));
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_pathLabel);
    layout->addSpacing(8);
    layout->addWidget(m_stateLabel);
    layout->addSpacing(16);
    auto* buttons = new QHBoxLayout;
    m_openButton = new QPushButton(tr("Open"), view);
    m_openButton->setObjectName(QStringLiteral("openBookmarkButton"));
    m_revealButton = new QPushButton(tr("Reveal in Finder"), view);
    m_terminalButton = new QPushButton(tr("Open in Terminal"), view);
    buttons->addWidget(m_openButton);
    buttons->addWidget(m_revealButton);
    buttons->addWidget(m_terminalButton);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
    connect(m_openButton, &QPushButton::clicked, this, [this] {
        if (m_bookmark)
            m_bookmarkController.openBookmark(m_bookmark);
    });
    connect(m_revealButton, &QPushButton::clicked, this,
            [this] { m_bookmarkController.openBookmarkFolder(m_bookmark, QStringLiteral("openInFinder:")); });
    connect(m_terminalButton, &QPushButton::clicked, this, [this] {
        m_bookmarkController.openBookmarkFolder(m_bookmark, QStringLiteral("openInTerminal:"));
    });
    return view;
}

void VLBookmarksDetailViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    const auto repository = m_bookmark ? m_bookmark->repository() : nullptr;
    m_titleLabel->setText(m_bookmark ? VLBookmarksSidebarItem(m_bookmark).title() : QString());
    m_pathLabel->setText(repository ? repository->fileURL().toLocalFile() : QString());
    m_stateLabel->setText(stateText());
    const bool exists = repository && QFileInfo::exists(repository->fileURL().toLocalFile());
    m_openButton->setEnabled(repository != nullptr);
    m_revealButton->setEnabled(exists);
    m_terminalButton->setEnabled(exists);
}
