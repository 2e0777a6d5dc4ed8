#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>

class QWidget;
class VLGitRepository;
class VLGPGSignaturePopoverViewController;
class VLPopover;

// Opens a tag's signature popover below a rectangle of a view, once git has checked the tag's
// signature off the main thread; a lightweight tag reads "No Signature Found". The popover shows
// only the last tag asked for: an answer that comes after another tag was asked for is dropped.
class VLTagSignaturePopoverPresenter : public QObject {
    Q_OBJECT
public:
    explicit VLTagSignaturePopoverPresenter(QObject* parent = nullptr);
    ~VLTagSignaturePopoverPresenter() override;

    // Tag badges in History open the popover: one presenter per list, a child of its viewport.
    static void installInHistory();

    void showSignatureOfTag(const std::shared_ptr<VLGitRepository>& repository, const QString& tagName,
                            const QRect& rect, QWidget& view);

    VLGPGSignaturePopoverViewController& popoverViewController();
    bool isShown() const;

private:
    std::unique_ptr<VLGPGSignaturePopoverViewController> m_popoverViewController;
    std::unique_ptr<VLPopover> m_popover;
    quint64 m_request = 0;
};
