/*
 * Adds two check boxes to the service clone dialogue and turns them into clone options. The boxes
 * exist only once the content view is loaded, so each getter has an answer for the time before:
 * submodules yes, LFS whatever m_usesLFSClone holds.
 */
#include "VLServicesCloneRepositoryViewController.h"

#include "VLGitCloneOptions.h"
#include "VLGitGlobalConfigManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLServicesCloneRepositoryViewController", source);
}

} // namespace

VLServicesCloneRepositoryViewController::VLServicesCloneRepositoryViewController(
    std::shared_ptr<VLServiceRepository> serviceRepository, QObject* parent)
    : VLServicesCloneDialogueViewController(std::move(serviceRepository), parent)
    , m_usesLFSClone(VLGitGlobalConfigManager::sharedManager().filtersLFSFiles())
{
    setMessageTitle(text("Clone Service Repository"));
    setMessageText(text("Select the URL of the remote repository. Velto will create a new folder in the "
                        "selected location and clone the given URL."));
}

bool VLServicesCloneRepositoryViewController::initializesSubmodules() const
{
    // No box yet counts as ticked, the same state addOptionRows gives the box.
    return !m_submodulesCheckBox || m_submodulesCheckBox->isChecked();
}

bool VLServicesCloneRepositoryViewController::usesLFSClone() const
{
    // Once the box exists it alone decides; a click on it does not write back to m_usesLFSClone.
    return m_LFSCheckBox ? m_LFSCheckBox->isChecked() : m_usesLFSClone;
}

void VLServicesCloneRepositoryViewController::setUsesLFSClone(bool uses)
{
    // Kept in both places so that the call works before the view is loaded, when addOptionRows
    // picks the value up, and after.
    m_usesLFSClone = uses;
    if (m_LFSCheckBox)
        m_LFSCheckBox->setChecked(uses);
}

QVariantMap VLServicesCloneRepositoryViewController::options() const
{
    QVariantMap options;
    // An option that is off is left out, not stored as false, so a reader can test for the key
    // alone.
    if (initializesSubmodules())
        options.insert(QLatin1String(VLGitCloneRepositoryOptionInitializeSubmodules), true);
    if (usesLFSClone())
        options.insert(QLatin1String(VLGitCloneRepositoryOptionUseLFSClone), true);
    return options;
}

void VLServicesCloneRepositoryViewController::addOptionRows(QFormLayout& form)
{
    m_submodulesCheckBox = new QCheckBox(text("Initialize submodules"));
    m_submodulesCheckBox->setObjectName(QStringLiteral("initializeSubmodulesCheckBox"));
    m_submodulesCheckBox->setChecked(true);
    form.addRow(QString(), m_submodulesCheckBox);
    m_LFSCheckBox = new QCheckBox(text("Download Git LFS files"));
    m_LFSCheckBox->setObjectName(QStringLiteral("useLFSCheckBox"));
    m_LFSCheckBox->setChecked(m_usesLFSClone);
    form.addRow(QString(), m_LFSCheckBox);
}
