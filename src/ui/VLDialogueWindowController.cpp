/*
 * Puts a dialogue's view into a window while its sheet is up and turns the dialogue's outcome into
 * the sheet's response. The controller owns the dialogue and is its delegate from construction to
 * destruction, so each of the three delegate calls ends the sheet with its own code. The view
 * joins the window's layout in windowWillBeginSheet and leaves it again in windowDidEndSheet.
 */
#include "VLDialogueWindowController.h"

#include "Assert.h"

#include <QPushButton>
#include <QVBoxLayout>

VLDialogueWindowController::VLDialogueWindowController(
    std::unique_ptr<VLDialogueViewController> dialogueViewController)
    : m_dialogueViewController(std::move(dialogueViewController))
{
    // The member is checked because the move above has already emptied the parameter.
    VL_PARAMETER_ASSERT(m_dialogueViewController, "dialogueViewController");
    m_dialogueViewController->setDelegate(this);
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
}

VLDialogueWindowController::~VLDialogueWindowController()
{
    // The dialogue, a member, is destroyed only after this body, so its delegate pointer is
    // cleared while this object is still whole.
    m_dialogueViewController->setDelegate(nullptr);
}

std::shared_ptr<VLDialogueWindowController> VLDialogueWindowController::dialogueWithViewController(
    std::unique_ptr<VLDialogueViewController> dialogueViewController)
{
    return std::make_shared<VLDialogueWindowController>(std::move(dialogueViewController));
}

void VLDialogueWindowController::windowWillBeginSheet()
{
    QWidget* view = m_dialogueViewController->view();
    window()->layout()->addWidget(view);
    window()->setWindowTitle(m_dialogueViewController->messageTitle());
    view->show();
    // A dialog takes its default button when it shows; the button was made outside of it.
    m_dialogueViewController->submitButton()->setDefault(true);
    m_dialogueViewController->update();
}

bool VLDialogueWindowController::windowShouldClose()
{
    // Closing is cancelling; the dialogue may refuse, and when it agrees its delegate ends the sheet.
    m_dialogueViewController->cancel();
    return false;
}

void VLDialogueWindowController::windowDidEndSheet(int)
{
    if (!m_dialogueViewController->isViewLoaded())
        return;
    QWidget* view = m_dialogueViewController->view();
    window()->layout()->removeWidget(view);
    view->hide();
    // A widget deletes its children, so without a parent the view no longer goes with the window.
    view->setParent(nullptr);
}

void VLDialogueWindowController::dialogueDidSubmit(VLDialogueViewController&)
{
    endSheet(Submitted);
}

void VLDialogueWindowController::dialogueDidCancel(VLDialogueViewController&)
{
    endSheet(Cancelled);
}

void VLDialogueWindowController::dialogueDidSubmitWithAlternateAction(VLDialogueViewController&)
{
    endSheet(Alternate);
}
