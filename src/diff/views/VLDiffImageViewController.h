#pragma once

#include "VLBackgroundSession.h"
#include "VLDiffImageData.h"
#include "VLDiffImageViewMode.h"
#include "VLViewController.h"

#include <QImage>
#include <QList>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class QLabel;
class QStackedWidget;
class QTimer;
class VLActionBarItem;
class VLDiffImageRenderer;
class VLDiffImageView;
class VLDiffImageViewController;

class VLDiffImageViewControllerDelegate {
public:
    virtual ~VLDiffImageViewControllerDelegate() = default;
    // The switches were built anew.
    virtual void diffImageViewControllerDidUpdateActions(VLDiffImageViewController* controller) = 0;
};

// Shows one image diff: decodes both pictures in the background, offers "Two-Up"/"One-Up" (and in
// one-up "Old"/"New") as action-bar switches, shows a loading view when decoding takes longer
// than 0.2 s and a failure view with the reason when it fails; a side that fails while the other
// decodes leaves that one shown with a note on why. A new value starts in two-up (or
// single), a mode the user chose holds for the same value. Main thread only.
class VLDiffImageViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLDiffImageViewController(QObject* parent = nullptr);
    ~VLDiffImageViewController() override;

    // The height a row of this width needs, from the pictures' headers (nothing is decoded).
    static int heightForData(const VLDiffImageDataPtr& data, double width);
    // Whether the loaded pictures get the Two-Up/One-Up switches: only two pictures that both show.
    static bool hasSwitchesForData(const VLDiffImageDataPtr& data);

    void setDelegate(VLDiffImageViewControllerDelegate* delegate) { m_delegate = delegate; }
    const VLDiffImageDataPtr& diffImageData() const { return m_diffImageData; }
    void setDiffImageData(const VLDiffImageDataPtr& data) { m_diffImageData = data; }

    void switchToMode(VLDiffImageViewMode mode);
    void selectVisibleImage(VLDiffImageVisibleImage visibleImage);
    void reset();
    // The failure view with the reason of a load that brought no value; no switches.
    void showFailure(const ErrorPtr& error);

    VLDiffImageViewMode viewMode() const { return m_viewMode; }
    VLDiffImageVisibleImage visibleImage() const { return m_visibleImage; }
    const QList<std::shared_ptr<VLActionBarItem>>& actionItems() const { return m_actionItems; }
    bool isLoadingFinished() const { return m_loadingFinished; }
    bool loadingFailed() const { return m_loadingFailed; }
    VLDiffImageView* diffImageView();
    // The view now shown: the pictures, the loading view or the failure view.
    QWidget* currentContentView() const;
    QLabel* loadingFailedLabel();

protected:
    QWidget* loadView() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void viewWillDisappear() override;

private:
    void updateActionItems();
    void updateImages();
    void updateContentView();
    void updateDiffImageView();
    void displayContentView(QWidget* view);
    void controllerDidRenderImages(const QImage& addedImage, const QImage& deletedImage,
                                   const QSize& addedImageSize, const QSize& deletedImageSize,
                                   const ErrorPtr& unshownImageError,
                                   const std::shared_ptr<VLBackgroundTask>& task);
    void controllerDidFailToRenderImages(const ErrorPtr& error,
                                         const std::shared_ptr<VLBackgroundTask>& task);
    QString failureText(const ErrorPtr& error) const;

    VLDiffImageViewControllerDelegate* m_delegate = nullptr;
    VLDiffImageDataPtr m_diffImageData;
    // The value whose pictures are rendered; identity tells a new value from the same one.
    VLDiffImageDataPtr m_renderedData;
    VLDiffImageViewMode m_viewMode = VLDiffImageViewMode::TwoUp;
    VLDiffImageVisibleImage m_visibleImage = VLDiffImageVisibleImage::New;
    bool m_loadingFinished = false;
    bool m_loadingFailed = false;
    QImage m_addedImage;
    QImage m_deletedImage;
    QString m_addedImageLabelString;
    QString m_deletedImageLabelString;
    // Why the side that is not drawn beside the other cannot be shown.
    QString m_unshownImageNote;
    QList<std::shared_ptr<VLActionBarItem>> m_actionItems;
    std::unique_ptr<VLDiffImageRenderer> m_renderer;
    VLBackgroundSession m_backgroundSession;
    QStackedWidget* m_stack = nullptr;
    VLDiffImageView* m_diffImageView = nullptr;
    QWidget* m_loadingView = nullptr;
    QWidget* m_loadingFailedView = nullptr;
    QLabel* m_loadingFailedLabel = nullptr;
    QTimer* m_loadingTimer = nullptr;
};
