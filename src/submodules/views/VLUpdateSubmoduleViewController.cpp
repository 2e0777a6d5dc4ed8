#include "VLUpdateSubmoduleViewController.h"

#include "UserDefaults.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleViewHelpers.h"
#include "VLGitUpdateSubmoduleActionValidator.h"
#include "VLGitUpdateSubmoduleOperation.h"
#include "VLSubmoduleDefaults.h"
#include "VLSubmodulesPopUp.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLUpdateSubmoduleViewController", source);
}

} // namespace

VLUpdateSubmoduleViewController::VLUpdateSubmoduleViewController(
    std::shared_ptr<VLGitRepository> repository, std::shared_ptr<VLGitSubmodule> selectedSubmodule,
    QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(text("Update Submodule"));
    setSubmitButtonTitle(text("Update"));
    setCancelButtonTitle(text("Cancel"));
    setShowsContentView(true);
    // Only those an update would change: a clean or unmerged one is refused.
    if (m_repository) {
        VLGitUpdateSubmoduleActionValidator validator(m_repository);
        for (const auto& submodule : m_repository->allSubmodulesSortedByName()) {
            validator.submodule = submodule;
            if (validator.validateBefore(nullptr))
                m_submodules.append(submodule);
        }
    }
    if (m_submodules.isEmpty())
        setErrorMessage(text("This repository has no submodules yet"));
    m_selectedSubmodule = VLSubmodulesPopUp::initialChoice(m_submodules, selectedSubmodule);
    updateMessageText();
}

bool VLUpdateSubmoduleViewController::updatesRecursively()
{
    const QVariant value = UserDefaults::standardUserDefaults().value(
        QString::fromLatin1(VLUserDefaultsDialogueOptionUpdateSubmoduleRecursive));
    return !value.isValid() || value.toBool();
}

bool VLUpdateSubmoduleViewController::updatesAllSubmodules() const
{
    return m_allSubmodulesBox && m_allSubmodulesBox->isChecked();
}

quint64 VLUpdateSubmoduleViewController::updateSubmoduleOptions() const
{
    return updatesRecursively() ? VLGitUpdateSubmoduleOptionRecursive : 0;
}

bool VLUpdateSubmoduleViewController::validatesSubmitButton() const
{
    return m_selectedSubmodule != nullptr && !isLeftAsItIs();
}

bool VLUpdateSubmoduleViewController::isLeftAsItIs() const
{
    // git skips such a submodule without a word and exits 0, so the update would read as done.
    return m_selectedSubmodule && !updatesAllSubmodules() &&
           m_selectedSubmodule->updateStrategy() == VLGitSubmoduleUpdateStrategy::None;
}

void VLUpdateSubmoduleViewController::updateMessageText()
{
    if (m_selectedSubmodule)
        setErrorMessage(isLeftAsItIs()
                            ? text("The update strategy of “%1” is None: git leaves the submodule as "
                                   "it is.")
                                  .arg(m_selectedSubmodule->name())
                            : QString());
    if (m_selectedSubmodule && updatesAllSubmodules())
        setMessageText(text("Update will check out all submodules at their respective index revisions."));
    else if (!m_selectedSubmodule || m_selectedSubmodule->isStatusUninitialized())
        setMessageText(text("Checks out the submodule at its current index revision."));
    else
        setMessageText(
            text("The submodule is currently checked out at %1. However, in your project repository's "
                 "index, the submodule pointer is at %2. Update will check out this revision in your "
                 "project.")
                .arg(VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(
                         m_selectedSubmodule.get()),
                     VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(
                         m_selectedSubmodule.get())));
}

QWidget* VLUpdateSubmoduleViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_submodulesPopUp = VLSubmodulesPopUp::make(view, m_submodules, m_selectedSubmodule, this, [this] {
        updateMessageText();
        validatesSubmitButtonDidChange();
    });
    layout->addRow(text("Submodule:"), m_submodulesPopUp);
    m_allSubmodulesBox = new QCheckBox(text("Update all submodules"), view);
    m_allSubmodulesBox->setObjectName(QStringLiteral("allSubmodulesBox"));
    connect(m_allSubmodulesBox, &QCheckBox::toggled, this, [this](bool all) {
        m_submodulesPopUp->setDisabled(all);
        updateMessageText();
        validatesSubmitButtonDidChange();
    });
    layout->addRow(QString(), m_allSubmodulesBox);
    m_recursiveBox = new QCheckBox(text("Also update the submodules inside it"), view);
    m_recursiveBox->setObjectName(QStringLiteral("recursiveBox"));
    m_recursiveBox->setChecked(updatesRecursively());
    connect(m_recursiveBox, &QCheckBox::toggled, this, [](bool recursive) {
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsDialogueOptionUpdateSubmoduleRecursive), recursive);
    });
    layout->addRow(QString(), m_recursiveBox);
    return view;
}
