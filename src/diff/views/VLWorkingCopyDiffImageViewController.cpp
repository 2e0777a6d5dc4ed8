#include "VLWorkingCopyDiffImageViewController.h"

#include "Error.h"
#include "VLActionBarView.h"

#include <QVBoxLayout>

namespace {

const QString EntryKey = QStringLiteral("kDiffImageViewControllerWorkingTreeEntryKey");
const QString DataKey = QStringLiteral("kDiffImageViewControllerDiffImageDataKey");
const QString ModeKey = QStringLiteral("kDiffImageViewControllerDiffModeKey");
const QString ReloadKey = QStringLiteral("reloadGeneration");

} // namespace

VLWorkingCopyDiffImageViewController::VLWorkingCopyDiffImageViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    m_diffImageViewController.setDelegate(this);
}

VLWorkingCopyDiffImageViewController::~VLWorkingCopyDiffImageViewController()
{
    if (m_itemController)
        m_itemController->setDelegate(nullptr);
}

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

void VLWorkingCopyDiffImageViewController::setNeedsReload()
{
    ++m_reloadGeneration;
    setNeedsUpdate(true);
}

VLActionBarView* VLWorkingCopyDiffImageViewController::actionBarView()
{
    loadViewIfNeeded();
    return m_actionBarView;
}

QWidget* VLWorkingCopyDiffImageViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("workingCopyDiffImage"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_actionBarView = new VLActionBarView(view);
    m_actionBarView->setAlignment(VLActionBarView::Leading);
    m_actionBarView->setFixedHeight(40);
    m_actionBarView->hide(false);
    layout->addWidget(m_actionBarView);
    layout->addWidget(m_diffImageViewController.view(), 1);
    return view;
}

void VLWorkingCopyDiffImageViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    update();
}

void VLWorkingCopyDiffImageViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setObject(EntryKey, m_workingTreeEntry
                                  ? QVariant(m_workingTreeEntry->absoluteFilePath() + QLatin1Char('\n') +
                                             QString::number(int(m_workingTreeEntry->currentStatus())) +
                                             QString::number(int(m_workingTreeEntry->stagedStatus())))
                                  : QVariant());
    state.setInteger(ModeKey, qint64(m_diffMode));
    state.setInteger(ReloadKey, m_reloadGeneration);
    state.setObject(DataKey, m_diffImageData ? QVariant(quintptr(m_diffImageData.get())) : QVariant());
}

void VLWorkingCopyDiffImageViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    const VLStateManager& state = viewState();
    if (state.hasChangedValuesForKeys(
            {QString::fromLatin1(VLViewStateRepositoryKey), EntryKey, ModeKey, ReloadKey})) {
        if (state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey)) && m_itemController) {
            m_itemController->setDelegate(nullptr);
            m_itemController.reset();
        }
        if (!m_itemController && repository()) {
            m_itemController = VLWorkingCopyDiffImageItemController::controllerWithRepository(repository());
            m_itemController->setDelegate(this);
        }
        if (m_itemController) {
            m_itemController->setWorkingTreeEntry(m_workingTreeEntry);
            m_itemController->setDiffMode(m_diffMode);
            m_itemController->reload();
        }
    }
    if (state.hasChangedValueForKey(DataKey)) {
        m_diffImageViewController.setDiffImageData(m_diffImageData);
        m_diffImageViewController.update();
    }
}

void VLWorkingCopyDiffImageViewController::diffImageItemControllerDidReload(
    VLWorkingCopyDiffImageItemController* controller)
{
    if (const ErrorPtr& error = controller->error()) {
        // The reason replaces what was shown, never another file's pictures.
        m_diffImageData.reset();
        m_diffImageViewController.setDiffImageData(nullptr);
        m_diffImageViewController.reset();
        m_diffImageViewController.showFailure(error);
        update();
        return;
    }
    m_diffImageData = controller->diffImageData();
    update();
}

void VLWorkingCopyDiffImageViewController::diffImageViewControllerDidUpdateActions(
    VLDiffImageViewController* controller)
{
    loadViewIfNeeded();
    m_actionBarView->updateWithItems(controller->actionItems());
    if (m_diffImageData && m_diffImageData->hasBothSides() && !controller->actionItems().isEmpty())
        m_actionBarView->show();
    else
        m_actionBarView->hide(false);
}
