#pragma once

#include "VLCompareToolPopUpButton.h"
#include "VLDialogueViewController.h"
#include "ZODivRepository.h"

#include <QPointer>

class QCheckBox;

// "Configure Diff Tool" or "Configure Merge Tool": the defined tools by name, those whose program
// is not installed disabled, and for diffs whether folders are compared at once. The tools of git's
// configuration are those the repository's git uses, its own settings' too, and with no tool chosen
// the one git's configuration names comes first. The choice is stored when the user submits, never
// before, so cancelling changes nothing.
class VLSelectCompareToolDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    using Kind = VLCompareToolPopUpButton::Kind;
    VLSelectCompareToolDialogueViewController(Kind kind, const ZODivRepository& repository,
                                              QObject* parent = nullptr);

    VLCompareToolPopUpButton* toolPopUpButton();
    QCheckBox* compareDirectoryCheckBox();

protected:
    QWidget* loadContentView() override;
    bool submitDialogue(ErrorPtr* error) override;
    bool validatesSubmitButton() const override;

private:
    void selectedToolDidChange();
    void setFolderSwitchForSelectedTool();

    const Kind m_kind;
    const ZODivRepository m_repository;
    QPointer<VLCompareToolPopUpButton> m_toolPopUpButton;
    QPointer<QCheckBox> m_compareDirectoryCheckBox;
};
