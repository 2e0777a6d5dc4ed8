/*
 * Takes one image diff from raw bytes to a shown page. An update picks the mode, writes mode,
 * visible image, data and loading flag into the view state, and redoes only the parts whose keys
 * changed. A new value makes updateImages start a render; its completion returns on the main
 * queue, stores the pictures or an error text, sets m_loadingFinished and calls update() again. A
 * task in m_backgroundSession ties each result to the value it was started for, so a late one is
 * dropped. The static functions answer layout questions from the data alone, with no controller or
 * view.
 */
#include "VLDiffImageViewController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "VLActionBarItem.h"
#include "VLDiffImageRenderer.h"
#include "VLDiffImageView.h"
#include "VLDiffImageViewHelpers.h"
#include "VLDiffImageViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Each key guards some of the steps in updateViewComponents. A new field that should trigger a
// redraw needs its own key, a write in updateViewState and a place in those checks.
const QString ViewModeKey = QStringLiteral("kViewModeKey");
const QString VisibleImageKey = QStringLiteral("kVisibleImageKey");
const QString DataKey = QStringLiteral("kDataKey");
const QString LoadingFinishedKey = QStringLiteral("kLoadingFinishedKey");

// Builds a page with one centred, wrapping label and hands the label back through the out
// parameter. The page owns the label, so the pointer is good only as long as the page lives.
QWidget* messageView(QWidget* parent, const QString& name, QLabel** label)
{
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    auto* layout = new QVBoxLayout(view);
    *label = new QLabel(view);
    (*label)->setAlignment(Qt::AlignCenter);
    (*label)->setWordWrap(true);
    (*label)->setTextInteractionFlags(Qt::TextSelectableByMouse);
    (*label)->setEnabled(false);
    layout->addWidget(*label);
    return view;
}

// A picture the renderer refuses shows its reason, not a canvas of its size: the reason stood in
// the middle of a row some thousand pixels tall, out of sight. Empty for such a picture.
QSize shownImageSize(const QByteArray& bytes)
{
    const QSize size = VLDiffImageRenderer::imageSizeForData(bytes);
    // The product is taken in 64 bits: 50000 x 50000 is 2,500,000,000, past the largest 32-bit
    // int, and would wrap before the comparison.
    return qint64(size.width()) * size.height() > VLDiffImageRenderer::maximumPixelCount ? QSize() : size;
}

} // namespace

VLDiffImageViewController::VLDiffImageViewController(QObject* parent)
    : VLViewController(parent)
{
}

// Defined here, where VLDiffImageRenderer is a complete type: the header only forward-declares it,
// and the unique_ptr member needs the full type to delete it.
VLDiffImageViewController::~VLDiffImageViewController() = default;

// Follows the same split as the loaded view. With no drawable side the row gets a fixed low
// height; with one or two, the view computes it. An added picture of 800 x 600 beside a deleted
// LFS side without data leaves deleted empty and hasUnshownSide true, so the height is that of one
// picture plus the flag for its note.
int VLDiffImageViewController::heightForData(const VLDiffImageDataPtr& data, double width)
{
    // Also the height for null data, since both sizes then stay empty.
    constexpr int UndecodableHeight = 32;
    QSize added;
    QSize deleted;
    bool hasUnshownSide = false;
    if (data && data->addedImageData()) {
        added = shownImageSize(*data->addedImageData());
        hasUnshownSide = added.isEmpty();
    }
    if (data && data->deletedImageData()) {
        deleted = shownImageSize(*data->deletedImageData());
        hasUnshownSide = hasUnshownSide || deleted.isEmpty();
    }
    // An LFS object that is not here is a side without data.
    if (data)
        hasUnshownSide = hasUnshownSide || (data->hasAddedSide() && !data->addedImageData()) ||
                         (data->hasDeletedSide() && !data->deletedImageData());
    // A side that cannot be shown leaves the other one alone, with a note on why.
    if (added.isEmpty() && deleted.isEmpty())
        return UndecodableHeight;
    // Mind the argument order: the canvas function takes the deleted size first, the height
    // function the added one.
    return VLDiffImageView::heightForAddedImage(
        added, deleted, VLDiffImageRenderer::canvasSizeForDeletedImage(deleted, added, 1), width,
        hasUnshownSide);
}

// Answers before decoding what updateActionItems decides afterwards from the decoded images. The
// two conditions belong together: a row laid out for switches should be one that gets them.
bool VLDiffImageViewController::hasSwitchesForData(const VLDiffImageDataPtr& data)
{
    return data && data->addedImageData() && data->deletedImageData() &&
           !shownImageSize(*data->addedImageData()).isEmpty() &&
           !shownImageSize(*data->deletedImageData()).isEmpty();
}

QWidget* VLDiffImageViewController::loadView()
{
    // Created without a parent and returned to the base class. The pages and the timer are
    // children of the stack and go with it.
    m_stack = new QStackedWidget;
    m_stack->setObjectName(QStringLiteral("diffImageContent"));
    m_diffImageView = new VLDiffImageView(m_stack);
    QLabel* loadingLabel = nullptr;
    m_loadingView = messageView(m_stack, QStringLiteral("diffImageLoading"), &loadingLabel);
    loadingLabel->setText(tr("Loading…"));
    m_loadingFailedView =
        messageView(m_stack, QStringLiteral("diffImageLoadingFailed"), &m_loadingFailedLabel);
    // A stacked widget makes its first page current, so the picture view is up until another page
    // is chosen.
    for (QWidget* view : {static_cast<QWidget*>(m_diffImageView), m_loadingView, m_loadingFailedView})
        m_stack->addWidget(view);
    QPalette palette = m_stack->palette();
    palette.setColor(QPalette::Window, VLViewStyles::repository().diffImage().backgroundColor);
    m_stack->setPalette(palette);
    // A child widget does not paint its Window colour by itself; without this the palette set
    // above would not show.
    m_stack->setAutoFillBackground(true);
    m_loadingTimer = new QTimer(m_stack);
    // One shot per load: updateContentView starts it, and whatever ends the load stops it. A
    // decode of 50 ms therefore never brings up the loading page.
    m_loadingTimer->setSingleShot(true);
    m_loadingTimer->setInterval(200);
    connect(m_loadingTimer, &QTimer::timeout, this, [this] { displayContentView(m_loadingView); });
    return m_stack;
}

// The widget pointers are null until loadView has run, so the accessors load the view before
// returning one.
VLDiffImageView* VLDiffImageViewController::diffImageView()
{
    loadViewIfNeeded();
    return m_diffImageView;
}

QLabel* VLDiffImageViewController::loadingFailedLabel()
{
    loadViewIfNeeded();
    return m_loadingFailedLabel;
}

// Does not load the view, unlike the accessors above; null means that no view exists yet.
QWidget* VLDiffImageViewController::currentContentView() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

// The choice lasts only once loading has finished: until then prepareForUpdate picks the mode
// again on each update and overwrites it.
void VLDiffImageViewController::switchToMode(VLDiffImageViewMode mode)
{
    m_viewMode = mode;
    update();
}

// The mode is left alone. The choice holds under the same condition as in switchToMode.
void VLDiffImageViewController::selectVisibleImage(VLDiffImageVisibleImage visibleImage)
{
    m_visibleImage = visibleImage;
    update();
}

// Drops the value, the pictures and the remembered view state, so that the next value starts
// without anything to compare with. It may run before the view is loaded, hence the checks on the
// timer and the picture view.
void VLDiffImageViewController::reset()
{
    m_loadingFinished = false;
    m_loadingFailed = false;
    m_viewMode = VLDiffImageViewMode::TwoUp;
    m_visibleImage = VLDiffImageVisibleImage::New;
    viewState().removeAllObjects();
    viewState().commit();
    m_addedImage = QImage();
    m_deletedImage = QImage();
    m_diffImageData.reset();
    // Cleared together with m_diffImageData: the two pointers are compared to detect a new value.
    m_renderedData.reset();
    // A render still running cannot be called back; its completion finds its task no longer valid
    // and returns.
    m_backgroundSession.restartSession();
    if (m_loadingTimer)
        m_loadingTimer->stop();
    if (m_diffImageView)
        m_diffImageView->reset();
}

// For a failure that happened before there was a value to render. It writes the page directly and
// sets neither loading flag, so loadingFailed() reports only failures of the rendering path.
void VLDiffImageViewController::showFailure(const ErrorPtr& error)
{
    loadViewIfNeeded();
    // Otherwise a pending timer would replace the failure page with the loading page.
    m_loadingTimer->stop();
    m_loadingFailedLabel->setText(failureText(error));
    displayContentView(m_loadingFailedView);
    m_actionItems.clear();
    if (m_delegate)
        m_delegate->diffImageViewControllerDidUpdateActions(this);
}

// Only the delayed loading page is cancelled. The background session is not restarted, so a render
// under way may still deliver its pictures.
void VLDiffImageViewController::viewWillDisappear()
{
    VLViewController::viewWillDisappear();
    if (m_loadingTimer)
        m_loadingTimer->stop();
}

// Chooses the starting mode for a value that is not yet finished and leaves a finished one alone,
// which is what keeps the user's choice across updates.
void VLDiffImageViewController::prepareForUpdate()
{
    VLViewController::prepareForUpdate();
    // Compares pointers, not contents. The two differ from setDiffImageData until updateImages
    // takes the value over, so the flags fall back once per new value.
    if (m_diffImageData != m_renderedData) {
        m_loadingFinished = false;
        m_loadingFailed = false;
    }
    if (m_loadingFinished)
        return;
    // True when exactly one side exists. An added file gives true != false, so Single with no
    // image choice; a changed file gives true != true, so TwoUp; null data also ends in TwoUp.
    const bool single =
        m_diffImageData && m_diffImageData->hasAddedSide() != m_diffImageData->hasDeletedSide();
    m_viewMode = single ? VLDiffImageViewMode::Single : VLDiffImageViewMode::TwoUp;
    // Old is what One-Up shows first when the user switches to it from Two-Up.
    m_visibleImage = single ? VLDiffImageVisibleImage::None : VLDiffImageVisibleImage::Old;
}

void VLDiffImageViewController::updateViewState()
{
    VLViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setInteger(ViewModeKey, qint64(m_viewMode));
    state.setInteger(VisibleImageKey, qint64(m_visibleImage));
    // The address stands for the value: the controller keeps the rendered one alive, so a new
    // value never reuses it.
    state.setObject(DataKey, m_diffImageData ? QVariant(quintptr(m_diffImageData.get())) : QVariant());
    state.setBool(LoadingFinishedKey, m_loadingFinished);
}

// The order matters. updateImages empties the pictures and may fail at once, and the two steps
// after it read the pictures and flags it leaves behind.
void VLDiffImageViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    const VLStateManager& state = viewState();
    if (state.hasChangedValuesForKeys({ViewModeKey, VisibleImageKey, DataKey, LoadingFinishedKey}))
        updateActionItems();
    // Depends on the data key alone. With the loading flag in the list, finishing a render would
    // start the next one without end.
    if (state.hasChangedValueForKey(DataKey))
        updateImages();
    // The visible image is left out: Old and New are drawn by the same page.
    if (state.hasChangedValuesForKeys({ViewModeKey, DataKey, LoadingFinishedKey}))
        updateContentView();
    if (state.hasChangedValuesForKeys({ViewModeKey, VisibleImageKey, DataKey, LoadingFinishedKey}))
        updateDiffImageView();
}

// Builds the switches from scratch, with the selected state read from the current mode, so no
// action has to be changed later. The delegate is told even when the list ends up empty, because
// it may still show earlier ones.
void VLDiffImageViewController::updateActionItems()
{
    m_actionItems.clear();
    // Switches only while there are two pictures to switch between.
    if (m_loadingFinished && !m_loadingFailed && !m_addedImage.isNull() && !m_deletedImage.isNull()) {
        // The actions are shared pointers handed out through actionItems() and may outlive the
        // controller; a click after its end must do nothing.
        const QPointer<VLDiffImageViewController> guard(this);
        const auto action = [guard](const QString& title, auto perform) {
            return VLActionBarAction::actionWithTitle(title, [guard, perform](VLActionBarAction&) {
                if (guard)
                    perform(*guard);
            });
        };
        const bool oneUp = m_viewMode == VLDiffImageViewMode::OneUp;
        const auto twoUpAction = action(
            tr("Two-Up"), [](VLDiffImageViewController& c) { c.switchToMode(VLDiffImageViewMode::TwoUp); });
        const auto oneUpAction = action(
            tr("One-Up"), [](VLDiffImageViewController& c) { c.switchToMode(VLDiffImageViewMode::OneUp); });
        twoUpAction->setSelected(!oneUp);
        oneUpAction->setSelected(oneUp);
        const auto modes = VLActionBarGroup::groupWithActions({twoUpAction, oneUpAction});
        modes->setRepresentsSwitch(true);
        m_actionItems.append(modes);
        // Two-Up shows both pictures at once, so the Old/New pair appears only in One-Up.
        if (oneUp) {
            const auto oldAction = action(tr("Old"), [](VLDiffImageViewController& c) {
                c.selectVisibleImage(VLDiffImageVisibleImage::Old);
            });
            const auto newAction = action(tr("New"), [](VLDiffImageViewController& c) {
                c.selectVisibleImage(VLDiffImageVisibleImage::New);
            });
            const bool showsNew = m_visibleImage == VLDiffImageVisibleImage::New;
            oldAction->setSelected(!showsNew);
            newAction->setSelected(showsNew);
            const auto images = VLActionBarGroup::groupWithActions({oldAction, newAction});
            images->setRepresentsSwitch(true);
            m_actionItems.append(images);
        }
    }
    if (m_delegate)
        m_delegate->diffImageViewControllerDidUpdateActions(this);
}

// Starts the render of the current value, or ends it at once when an LFS side without data leaves
// nothing to draw.
void VLDiffImageViewController::updateImages()
{
    m_addedImage = QImage();
    m_deletedImage = QImage();
    m_addedImageLabelString.clear();
    m_deletedImageLabelString.clear();
    m_unshownImageNote.clear();
    // Set before the null check, so that an empty value also counts as taken over.
    m_renderedData = m_diffImageData;
    // Comes before the early return: when the value is cleared, a render of the former one must
    // not bring its pictures back.
    m_backgroundSession.restartSession();
    if (!m_diffImageData)
        return;
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("kRenderImagesBackgroundTaskKey"));
    // The task has to be in the session before the loop, since the failure path validates it and
    // would otherwise return without showing anything.
    m_backgroundSession.addTask(task);
    // A side that exists without its data (an LFS object that is not here) cannot be drawn. Beside
    // a side that has its data, that one shows with a note; alone, the failure view tells why and
    // shows the pointer.
    ErrorPtr missingObjectError;
    // At most one error leaves this loop. If both sides lack their data, the first one finds no
    // data on the other side and returns with the failure page.
    for (const VLDiffImageData::Side* side : {&m_diffImageData->added(), &m_diffImageData->deleted()}) {
        // A side with bytes needs no explanation, and one without a pointer is simply absent.
        if (side->data || !side->pointer)
            continue;
        const VLDiffImageData::Side& other =
            side == &m_diffImageData->added() ? m_diffImageData->deleted() : m_diffImageData->added();
        const bool showsOther = other.data.has_value();
        // Beside a picture the reason goes into a one-line note, so the pointer's text is added
        // only for the failure page, after a blank line.
        const QString reason = showsOther ? side->failureReason
                                          : side->failureReason + QStringLiteral("\n\n") +
                                                side->pointer->stringRepresentation().trimmed();
        missingObjectError = Error::make(
            QString(), 0,
            {{QString::fromLatin1(ErrorDescriptionKey), tr("The picture is stored with Git LFS.")},
             {QString::fromLatin1(ErrorFailureReasonKey), reason}});
        if (!showsOther) {
            controllerDidFailToRenderImages(missingObjectError, task);
            return;
        }
    }
    // Made on the first render and kept for later ones.
    if (!m_renderer)
        m_renderer = std::make_unique<VLDiffImageRenderer>();
    const QPointer<VLDiffImageViewController> guard(this);
    m_renderer->renderImagesForAddedImageData(
        m_diffImageData->addedImageData(), m_diffImageData->deletedImageData(),
        [guard, task, missingObjectError](const VLDiffImageRenderer::Rendering& rendering) {
            // The completion moves to the main queue before the guard is read: the controller
            // lives on that thread, so it cannot be destroyed between the check and the call.
            MainQueue::async([guard, task, rendering, missingObjectError] {
                if (!guard)
                    return;
                if (rendering.error)
                    guard->controllerDidFailToRenderImages(rendering.error, task);
                else
                    guard->controllerDidRenderImages(rendering.addedImage, rendering.deletedImage,
                                                     rendering.addedImageSize, rendering.deletedImageSize,
                                                     rendering.addedImageError ? rendering.addedImageError
                                                     : rendering.deletedImageError
                                                         ? rendering.deletedImageError
                                                         : missingObjectError,
                                                     task);
            });
        });
}

// Takes over a render in which at least one side may be shown. The error, if present, concerns the
// other side and becomes a note, not a failure.
void VLDiffImageViewController::controllerDidRenderImages(const QImage& addedImage,
                                                          const QImage& deletedImage,
                                                          const QSize& addedImageSize,
                                                          const QSize& deletedImageSize,
                                                          const ErrorPtr& unshownImageError,
                                                          const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    // Checked first, before any member changes: a result for a replaced value must not touch the
    // pictures or stop the new value's timer.
    if (!m_backgroundSession.validateTask(task))
        return;
    if (m_loadingTimer)
        m_loadingTimer->stop();
    m_addedImage = addedImage;
    m_deletedImage = deletedImage;
    if (m_diffImageData->addedImageData())
        m_addedImageLabelString =
            VLDiffImageViewHelpers::labelForImageSize(addedImageSize, *m_diffImageData->addedImageData());
    if (m_diffImageData->deletedImageData())
        m_deletedImageLabelString =
            VLDiffImageViewHelpers::labelForImageSize(deletedImageSize, *m_diffImageData->deletedImageData());
    if (unshownImageError) {
        const QString reason = unshownImageError->localizedFailureReason();
        // With the LFS description and a reason R, the text becomes "The picture is stored with
        // Git LFS. (R)". Both parts go into one arg call, so a percent sign followed by a digit in
        // the first is not replaced by the second.
        const QString why = reason.isEmpty()
                                ? unshownImageError->localizedDescription()
                                : tr("%1 (%2)").arg(unshownImageError->localizedDescription(), reason);
        // The missing picture tells which side the note is about.
        m_unshownImageNote = addedImage.isNull() ? tr("The new version cannot be shown: %1").arg(why)
                                                 : tr("The old version cannot be shown: %1").arg(why);
    }
    // Set before update(), which sees the changed key, swaps the page and builds the switches.
    // prepareForUpdate now returns early and keeps the mode.
    m_loadingFinished = true;
    update();
    m_backgroundSession.removeTask(task);
}

// Reached in two ways: from the render's completion, or directly from updateImages in the middle
// of an update. In the second case updateContentView, later in the same pass, already finds both
// flags set.
void VLDiffImageViewController::controllerDidFailToRenderImages(const ErrorPtr& error,
                                                                const std::shared_ptr<VLBackgroundTask>& task)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_backgroundSession.validateTask(task))
        return;
    if (m_loadingTimer)
        m_loadingTimer->stop();
    m_addedImage = QImage();
    m_deletedImage = QImage();
    // The label is written next and exists only once the view is loaded.
    loadViewIfNeeded();
    m_loadingFailedLabel->setText(failureText(error));
    m_loadingFinished = true;
    m_loadingFailed = true;
    // Called from within an update when the failure is known at once: the next one applies it.
    if (viewState().isLocked())
        MainQueue::async([guard = QPointer<VLDiffImageViewController>(this)] {
            if (guard)
                guard->update();
        });
    else
        update();
    m_backgroundSession.removeTask(task);
}

// Puts the reason on a second line if there is one; a null error still gives a readable sentence.
QString VLDiffImageViewController::failureText(const ErrorPtr& error) const
{
    if (!error)
        return tr("The picture could not be shown.");
    const QString reason = error->localizedFailureReason();
    return reason.isEmpty() ? error->localizedDescription()
                            : error->localizedDescription() + QLatin1Char('\n') + reason;
}

// Picks the page for the current flags. While a value loads, the page shown before stays until the
// timer fires, which avoids a flicker for quick decodes.
void VLDiffImageViewController::updateContentView()
{
    loadViewIfNeeded();
    // Stopped on each path, also for null data, so that a timer from an earlier value cannot fire
    // later.
    m_loadingTimer->stop();
    if (!m_diffImageData)
        return;
    if (m_loadingFinished)
        displayContentView(m_loadingFailed ? m_loadingFailedView : static_cast<QWidget*>(m_diffImageView));
    else
        m_loadingTimer->start();
}

void VLDiffImageViewController::displayContentView(QWidget* view)
{
    m_stack->setCurrentWidget(view);
}

// Copies the whole state into the view's plain fields and asks for one repaint at the end; the
// assignments alone draw nothing.
void VLDiffImageViewController::updateDiffImageView()
{
    loadViewIfNeeded();
    VLDiffImageView& view = *m_diffImageView;
    const bool both = !m_addedImage.isNull() && !m_deletedImage.isNull();
    // A common canvas is computed only for two pictures; with one there is nothing to align, and
    // the size stays invalid.
    view.canvasSize =
        both ? VLDiffImageRenderer::canvasSizeForDeletedImage(m_deletedImage.size(), m_addedImage.size(), 1)
             : QSize();
    view.addedImage = m_addedImage;
    view.deletedImage = m_deletedImage;
    view.viewMode = m_viewMode;
    view.visibleImage = m_visibleImage;
    view.addedImagePointer = m_diffImageData ? m_diffImageData->addedImagePointer() : std::nullopt;
    view.deletedImagePointer = m_diffImageData ? m_diffImageData->deletedImagePointer() : std::nullopt;
    // An empty label string means that no render has delivered this side's text, so the
    // placeholder stands in.
    view.addedImageDescription =
        m_addedImageLabelString.isEmpty() ? tr("Loading...") : m_addedImageLabelString;
    view.deletedImageDescription =
        m_deletedImageLabelString.isEmpty() ? tr("Loading...") : m_deletedImageLabelString;
    view.unshownImageNote = m_unshownImageNote;
    view.update();
}
