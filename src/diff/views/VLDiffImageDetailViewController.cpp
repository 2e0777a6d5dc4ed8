/*
 * Loads the image diff of one file revision and shows it under an action bar. Setters only mark
 * the view as needing an update; updateViewState() then records what to load and what is loaded,
 * and updateViewComponents() acts on the values that changed. A changed load key starts the item
 * controller, whose delegate call stores the result and runs another update, and that pass hands
 * the pictures to the image controller.
 */
#include "VLDiffImageDetailViewController.h"

#include "Error.h"
#include "VLActionBarView.h"

#include <QVBoxLayout>

namespace {

const QString LoadKey = QStringLiteral("kDiffImageViewControllerFileRevisionKey");
const QString DataKey = QStringLiteral("kDiffImageViewControllerDiffImageDataKey");
const QString ReloadKey = QStringLiteral("reloadGeneration");

} // namespace

VLDiffImageDetailViewController::VLDiffImageDetailViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    m_diffImageViewController.setDelegate(this);
}

VLDiffImageDetailViewController::~VLDiffImageDetailViewController()
{
    // The item controller is shared and may outlive this object, so its pointer back here is
    // cleared.
    if (m_itemController)
        m_itemController->setDelegate(nullptr);
}

void VLDiffImageDetailViewController::setFileRevision(const std::optional<VLGitFileRevision>& fileRevision)
{
    m_fileRevision = fileRevision;
    setNeedsUpdate(true);
}

void VLDiffImageDetailViewController::setNeedsReload()
{
    // The load key stays the same when only the file's content changed; the counter is what makes
    // the next update see a difference.
    ++m_reloadGeneration;
    setNeedsUpdate(true);
}

VLActionBarView* VLDiffImageDetailViewController::actionBarView()
{
    // The bar is created in loadView(), so the pointer is null until the view has been loaded.
    loadViewIfNeeded();
    return m_actionBarView;
}

QString VLDiffImageDetailViewController::loadKey() const
{
    // The status is part of the key, so the same path at the same revision loads again when its
    // status differs. Without a revision the key is empty.
    return m_fileRevision ? m_fileRevision->revision() + QLatin1Char('\n') + m_fileRevision->filePath() +
                                QLatin1Char('\n') + QString::number(unsigned(m_fileRevision->fileStatus()))
                          : QString();
}

std::shared_ptr<VLDiffImageItemController>
VLDiffImageDetailViewController::makeItemController(const std::shared_ptr<VLGitRepository>& repository) const
{
    return VLDiffImageItemController::controllerWithRepository(repository);
}

void VLDiffImageDetailViewController::configureItemController(VLDiffImageItemController& controller) const
{
    controller.setFileRevision(m_fileRevision);
}

QWidget* VLDiffImageDetailViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("diffImageDetail"));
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

void VLDiffImageDetailViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    update();
}

void VLDiffImageDetailViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setObject(LoadKey, loadKey());
    state.setInteger(ReloadKey, m_reloadGeneration);
    // The address stands for the data's identity. A new result cannot share it while the old one
    // is still held here.
    state.setObject(DataKey, m_diffImageData ? QVariant(quintptr(m_diffImageData.get())) : QVariant());
}

void VLDiffImageDetailViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    const VLStateManager& state = viewState();
    const QString repositoryKey = QString::fromLatin1(VLViewStateRepositoryKey);
    // A finished load changes only the data key, so the update it triggers does not start another
    // load.
    if (state.hasChangedValuesForKeys({repositoryKey, LoadKey, ReloadKey})) {
        // The item controller was made for the old repository. Its delegate is cleared before it
        // is released, so a late result from it cannot arrive here.
        if (state.hasChangedValueForKey(repositoryKey) && m_itemController) {
            m_itemController->setDelegate(nullptr);
            m_itemController.reset();
        }
        if (!m_itemController && repository()) {
            m_itemController = makeItemController(repository());
            m_itemController->setDelegate(this);
        }
        if (m_itemController) {
            configureItemController(*m_itemController);
            m_itemController->reload();
        }
    }
    if (state.hasChangedValueForKey(DataKey)) {
        m_diffImageViewController.setDiffImageData(m_diffImageData);
        m_diffImageViewController.update();
    }
}

void VLDiffImageDetailViewController::diffImageItemControllerDidReload(VLDiffImageItemController* controller)
{
    if (const ErrorPtr& error = controller->error()) {
        // The reason replaces what was shown, never another file's pictures.
        m_diffImageData.reset();
        m_diffImageViewController.reset();
        m_diffImageViewController.showFailure(error);
        update();
        return;
    }
    m_diffImageData = controller->diffImageData();
    update();
}

void VLDiffImageDetailViewController::diffImageViewControllerDidUpdateActions(
    VLDiffImageViewController* controller)
{
    // The image controller can report actions before the view was asked for, and the bar must
    // exist by then.
    loadViewIfNeeded();
    m_actionBarView->updateWithItems(controller->actionItems());
    if (m_diffImageData && m_diffImageData->hasBothSides() && !controller->actionItems().isEmpty())
        m_actionBarView->show();
    else
        m_actionBarView->hide(false);
}
