#pragma once

#include "KDWindowController.h"
#include "VLDialogueViewController.h"

#include <memory>

// The window that presents one dialogue: as the dialogue's delegate it ends the sheet (or modal
// session) with 1 when the dialogue submitted, 0 when it cancelled or the window was closed, and
// 2 for the alternate action; the window then closes and the dialogue's view leaves it.
class VLDialogueWindowController : public KDWindowController, private VLDialogueViewControllerDelegate {
    Q_OBJECT
public:
    enum Response { Cancelled = 0, Submitted = 1, Alternate = 2 };

    explicit VLDialogueWindowController(std::unique_ptr<VLDialogueViewController> dialogueViewController);
    ~VLDialogueWindowController() override;
    static std::shared_ptr<VLDialogueWindowController>
    dialogueWithViewController(std::unique_ptr<VLDialogueViewController> dialogueViewController);

    VLDialogueViewController* dialogueViewController() const { return m_dialogueViewController.get(); }

protected:
    void windowWillBeginSheet() override;
    bool windowShouldClose() override;
    void windowDidEndSheet(int response) override;

private:
    void dialogueDidSubmit(VLDialogueViewController& dialogue) override;
    void dialogueDidCancel(VLDialogueViewController& dialogue) override;
    void dialogueDidSubmitWithAlternateAction(VLDialogueViewController& dialogue) override;

    std::unique_ptr<VLDialogueViewController> m_dialogueViewController;
};
