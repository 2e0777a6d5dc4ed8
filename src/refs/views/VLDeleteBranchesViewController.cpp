#include "VLDeleteBranchesViewController.h"

#include "VLGitBranch.h"

#include <QApplication>
#include <QCheckBox>
#include <QVBoxLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLDeleteBranchesViewController", source);
}

} // namespace

VLDeleteBranchesViewController::VLDeleteBranchesViewController(QList<std::shared_ptr<VLGitBranch>> branches,
                                                               QObject* parent)
    : VLDialogueViewController(parent)
    , m_branches(std::move(branches))
{
    if (m_branches.size() == 1) {
        setMessageTitle(text("Delete Branch"));
        setMessageText(text("Deleting the branch \u201c%1\u201d will remove it from your Git repository.")
                           .arg(m_branches.first()->refName()));
        setSubmitButtonTitle(text("Delete Branch"));
    } else {
        setMessageTitle(text("Delete Branches"));
        setMessageText(text("Deleting the selected branches will remove them from your Git repository."));
        setSubmitButtonTitle(text("Delete Branches"));
    }
    setShowsContentView(true);
}

bool VLDeleteBranchesViewController::forcesDeletion() const
{
    return m_forceCheckBox && m_forceCheckBox->isChecked();
}

QWidget* VLDeleteBranchesViewController::loadContentView()
{
    // Pending(remotes): the option to delete the tracked remote branch too.
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_forceCheckBox = new QCheckBox(text("Force deletion (also deletes unmerged changes)"), view);
    m_forceCheckBox->setObjectName(QStringLiteral("forceCheckBox"));
    layout->addWidget(m_forceCheckBox);
    return view;
}
