/*
 * Asks which submodule to fetch, or all of them, and whether to prune. The constructor takes the
 * sorted list and an initial choice from the repository, and loadContentView() builds the controls
 * from both. The answers are read back from the check boxes through fetchesAllSubmodules() and
 * fetchOptions().
 */
#include "VLFetchSubmoduleViewController.h"

#include "VLGitFetchOperation.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLSubmodulesPopUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLFetchSubmoduleViewController", source);
}

} // namespace

VLFetchSubmoduleViewController::VLFetchSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                                               std::shared_ptr<VLGitSubmodule> selectedSubmodule,
                                                               QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(text("Fetch Submodule"));
    setMessageText(text("Fetches new revisions from the selected submodule's remote."));
    setSubmitButtonTitle(text("Fetch"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    if (m_repository)
        m_submodules = m_repository->allSubmodulesSortedByName();
    // A null repository leaves the list empty too, so it ends in the same message.
    if (m_submodules.isEmpty())
        setErrorMessage(text("This repository has no submodules yet"));
    m_selectedSubmodule = VLSubmodulesPopUp::initialChoice(m_submodules, selectedSubmodule);
}

bool VLFetchSubmoduleViewController::fetchesAllSubmodules() const
{
    // The box exists only after loadContentView(); before that the answer is false, for a single
    // submodule.
    return m_allSubmodulesBox && m_allSubmodulesBox->isChecked();
}

quint64 VLFetchSubmoduleViewController::fetchOptions() const
{
    // The conditional covers the whole && test: no box or an unticked one gives 0.
    return m_pruneBox && m_pruneBox->isChecked() ? VLGitFetchOptionPrune : 0;
}

bool VLFetchSubmoduleViewController::validatesSubmitButton() const
{
    // Depends on the selection alone, also when all submodules are to be fetched. Ticking that box
    // therefore needs no new validation.
    return m_selectedSubmodule != nullptr;
}

QWidget* VLFetchSubmoduleViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_submodulesPopUp = VLSubmodulesPopUp::make(view, m_submodules, m_selectedSubmodule, this,
                                                [this] { validatesSubmitButtonDidChange(); });
    layout->addRow(text("Submodule:"), m_submodulesPopUp);
    m_allSubmodulesBox = new QCheckBox(text("Fetch all submodules"), view);
    m_allSubmodulesBox->setObjectName(QStringLiteral("allSubmodulesBox"));
    // Ticking the box only greys out the pop-up. The selection is kept, so unticking brings back
    // the same choice, and callers must ask fetchesAllSubmodules() before they use
    // selectedSubmodule().
    connect(m_allSubmodulesBox, &QCheckBox::toggled, m_submodulesPopUp, &QWidget::setDisabled);
    layout->addRow(QString(), m_allSubmodulesBox);
    m_pruneBox = new QCheckBox(text("Prune obsolete remote branches"), view);
    m_pruneBox->setObjectName(QStringLiteral("pruneBox"));
    layout->addRow(QString(), m_pruneBox);
    return view;
}
