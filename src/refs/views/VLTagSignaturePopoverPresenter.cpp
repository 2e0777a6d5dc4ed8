/*
 * Checks a tag's signature asynchronously and shows the result in a popover that is reused for
 * later tags. A click on a badge finds or creates the presenter of that view, which starts the
 * check and numbers it. The answer hops to the main queue, where it is used only if the presenter
 * and view still exist and no newer check has begun.
 */
#include "VLTagSignaturePopoverPresenter.h"

#include "Assert.h"
#include "KDAlert.h"
#include "MainQueue.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitTagManager.h"
#include "VLHistoryCommitListViewController.h"
#include "VLPopover.h"

#include <QWidget>

VLTagSignaturePopoverPresenter::VLTagSignaturePopoverPresenter(QObject* parent)
    : QObject(parent)
{
}

// Members are destroyed in reverse order of declaration, so the popover goes before the content
// controller it was built with.
VLTagSignaturePopoverPresenter::~VLTagSignaturePopoverPresenter() = default;

void VLTagSignaturePopoverPresenter::installInHistory()
{
    VLHistoryCommitListViewController::setTagBadgeHandler(
        [](const std::shared_ptr<VLGitRepository>& repository, const QString& tagName, const QRect& rect,
           QWidget& view) {
            // An unsigned tag, lightweight or annotated, has no signature to show: a click on its badge
            // is a click on the row, as its menu's Show GPG Signature is off.
            if (repository)
                for (const auto& tag : repository->allTags())
                    if (tag->refName() == tagName && !tag->hasSignature())
                        return;
            // The presenter is looked up among the view's own children, so repeated clicks share
            // one request counter and one popover.
            auto* presenter =
                view.findChild<VLTagSignaturePopoverPresenter*>(QString(), Qt::FindDirectChildrenOnly);
            if (!presenter)
                presenter = new VLTagSignaturePopoverPresenter(&view);
            presenter->showSignatureOfTag(repository, tagName, rect, view);
        });
}

// Created on first use and then kept, since the popover is built once around this very object.
VLGPGSignaturePopoverViewController& VLTagSignaturePopoverPresenter::popoverViewController()
{
    if (!m_popoverViewController)
        m_popoverViewController = std::make_unique<VLGPGSignaturePopoverViewController>();
    return *m_popoverViewController;
}

bool VLTagSignaturePopoverPresenter::isShown() const
{
    return m_popover && m_popover->isShown();
}

void VLTagSignaturePopoverPresenter::showSignatureOfTag(const std::shared_ptr<VLGitRepository>& repository,
                                                        const QString& tagName, const QRect& rect,
                                                        QWidget& view)
{
    VL_ASSERT_MAIN_THREAD();
    if (!repository)
        return;
    // With tag A as request 1 and tag B as request 2, A's late answer finds m_request at 2 and is
    // dropped, its error included.
    const quint64 request = ++m_request;
    const QPointer<VLTagSignaturePopoverPresenter> guardedSelf(this);
    const QPointer<QWidget> guardedView(&view);
    VLGitTagManager::managerWithRepository(repository)
        ->verifyGPGSignatureForTagWithName(
            tagName, [guardedSelf, guardedView, request, rect](const std::optional<VLGPGSignature>& signature,
                                                               const ErrorPtr& error) {
                // The presenter's members and the widgets are touched only inside this block, on
                // the main queue. The guards are tested here because either object may be deleted
                // while the check runs.
                MainQueue::async([guardedSelf, guardedView, request, rect, signature, error] {
                    if (!guardedSelf || !guardedView || request != guardedSelf->m_request)
                        return;
                    if (error) {
                        KDAlert::presentError(error, guardedView->window());
                        return;
                    }
                    VLGPGSignaturePopoverViewController& content = guardedSelf->popoverViewController();
                    // The content is brought up to date before the popover is shown, as the same
                    // controller may still hold the previous tag's signature.
                    content.setGpgSignature(signature);
                    content.update();
                    if (!guardedSelf->m_popover)
                        guardedSelf->m_popover = std::make_unique<VLPopover>(content);
                    guardedSelf->m_popover->showRelativeToRect(rect, *guardedView);
                });
            });
}
