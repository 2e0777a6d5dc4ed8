/*
 * Feeds the image diff view with a working-copy entry and a diff mode. Either setter asks for an
 * update, loadKey() sums both up in one string, and the item controller made here is given the
 * same two values.
 */
#include "VLWorkingCopyDiffImageViewController.h"

#include "VLWorkingCopyDiffImageItemController.h"

void VLWorkingCopyDiffImageViewController::setWorkingTreeEntry(
    const std::optional<VLGitWorkingTreeEntry>& entry)
{
    m_workingTreeEntry = entry;
    setNeedsUpdate(true);
}

void VLWorkingCopyDiffImageViewController::setDiffMode(VLDiffMode diffMode)
{
    m_diffMode = diffMode;
    setNeedsUpdate(true);
}

QString VLWorkingCopyDiffImageViewController::loadKey() const
{
    if (!m_workingTreeEntry)
        return QString();
    // For "/r/a.png" with statuses 2 and 0 in mode 1 the key is the path, a line break and "2 0
    // 1".
    return m_workingTreeEntry->absoluteFilePath() + QLatin1Char('\n') +
           QString::number(unsigned(m_workingTreeEntry->currentStatus())) + QLatin1Char(' ') +
           QString::number(unsigned(m_workingTreeEntry->stagedStatus())) + QLatin1Char(' ') +
           QString::number(qint64(m_diffMode));
}

std::shared_ptr<VLDiffImageItemController> VLWorkingCopyDiffImageViewController::makeItemController(
    const std::shared_ptr<VLGitRepository>& repository) const
{
    return VLWorkingCopyDiffImageItemController::controllerWithRepository(repository);
}

void VLWorkingCopyDiffImageViewController::configureItemController(
    VLDiffImageItemController& controller) const
{
    // The cast relies on the controller being one that makeItemController() made.
    auto& workingCopy = static_cast<VLWorkingCopyDiffImageItemController&>(controller);
    workingCopy.setWorkingTreeEntry(m_workingTreeEntry);
    workingCopy.setDiffMode(m_diffMode);
}
