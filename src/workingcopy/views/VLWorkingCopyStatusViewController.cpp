#include "VLWorkingCopyStatusViewController.h"

#include "VLWorkingCopyCommitAreaViewController.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyStatusHeaderViewController.h"
#include "VLWorkingCopyStatusViewControllerDelegate.h"

#include <QVBoxLayout>

VLWorkingCopyStatusViewController::VLWorkingCopyStatusViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
}

VLWorkingCopyStatusViewController::~VLWorkingCopyStatusViewController()
{
    if (m_fileListViewController)
        m_fileListViewController->setDelegate(nullptr);
}

void VLWorkingCopyStatusViewController::makeChildren()
{
    if (m_fileListViewController)
        return;
    m_headerViewController = std::make_unique<VLWorkingCopyStatusHeaderViewController>(repository());
    m_commitAreaViewController = std::make_unique<VLWorkingCopyCommitAreaViewController>(repository());
    m_fileListViewController = std::make_unique<VLWorkingCopyFileListViewController>(repository());
    m_fileListViewController->setDelegate(this);
}

QWidget* VLWorkingCopyStatusViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyStatusView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return view;
}

void VLWorkingCopyStatusViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    makeChildren();
    auto* layout = static_cast<QVBoxLayout*>(view()->layout());
    QWidget* header = m_headerViewController->view();
    header->setFixedHeight(40);
    layout->addWidget(header);
    layout->addWidget(m_commitAreaViewController->view());
    layout->addWidget(m_fileListViewController->view(), 1);
}

QList<VLGitWorkingTreeEntry> VLWorkingCopyStatusViewController::selectedObjects() const
{
    return m_fileListViewController ? m_fileListViewController->selectedObjects()
                                    : QList<VLGitWorkingTreeEntry>();
}

void VLWorkingCopyStatusViewController::updateComposeCommitMessage(const QString& message)
{
    makeChildren();
    m_commitAreaViewController->updateComposeCommitMessage(message);
}

void VLWorkingCopyStatusViewController::workingCopyFileListViewControllerDidChangeSelection(
    VLWorkingCopyFileListViewController&)
{
    if (m_delegate)
        m_delegate->workingCopyStatusViewControllerDidChangeSelection(*this);
}
