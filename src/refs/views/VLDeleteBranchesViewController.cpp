/*
 * Builds the confirmation for deleting branches and holds the two choices that go with it. The
 * branch list is fixed at construction and picks the singular or plural wording; the check boxes
 * are made in loadContentView(), and the getters read them from there. The code here deletes
 * nothing: it answers what was chosen.
 */
#include "VLDeleteBranchesViewController.h"

#include "VLGitBranch.h"
#include "VLGitTrackedRemoteBranchTransfers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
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
    // An empty list takes the plural wording too, since first() needs an element.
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

// False until the view is loaded; a new check box starts unticked, so forcing takes a deliberate
// click.
bool VLDeleteBranchesViewController::forcesDeletion() const
{
    return m_forceCheckBox && m_forceCheckBox->isChecked();
}

bool VLDeleteBranchesViewController::canDeleteTrackedBranch() const
{
    // The size is tested first, so first() is not called on an empty list. Two tracking branches
    // give false, one gives true.
    return m_branches.size() == 1 &&
           VLGitTrackedRemoteBranchTransfers::trackedRemoteBranchOfBranch(*m_branches.first()).has_value();
}

// Asks again whether the branch still tracks a remote one, so a tick counts for nothing once that
// has changed.
bool VLDeleteBranchesViewController::deletesTrackedBranch() const
{
    return canDeleteTrackedBranch() && m_trackedCheckBox && m_trackedCheckBox->isChecked();
}

QWidget* VLDeleteBranchesViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_forceCheckBox = new QCheckBox(text("Force deletion (also deletes unmerged changes)"), view);
    m_forceCheckBox->setObjectName(QStringLiteral("forceCheckBox"));
    layout->addWidget(m_forceCheckBox);
    if (canDeleteTrackedBranch()) {
        m_trackedCheckBox = new QCheckBox(text("Delete the tracked branch on its remote"), view);
        m_trackedCheckBox->setObjectName(QStringLiteral("deleteTrackedBranchCheckBox"));
        layout->addWidget(m_trackedCheckBox);
        auto* info = new QLabel(text("Deletes the tracked branch \u201c%1\u201d.")
                                    .arg(m_branches.first()->trackedRef()->refName()),
                                view);
        info->setObjectName(QStringLiteral("deleteTrackedBranchInfo"));
        layout->addWidget(info);
    }
    return view;
}
