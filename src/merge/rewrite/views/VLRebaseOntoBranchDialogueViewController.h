#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <QStringList>
#include <memory>

class QComboBox;
class VLGitRepository;

// "Rebase Onto": in its full form the commits of HEAD's branch after a current base go onto a new
// base, both asked for; in its partial form the selected commits go onto a new base, the only
// thing asked. Either base is a ref chosen from the list or any revision typed in; neither may be
// one of the revisions that move.
class VLRebaseOntoBranchDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // Empty revisions: HEAD branch's own (full form only).
    VLRebaseOntoBranchDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                             QStringList revisions, bool isPartialRebase,
                                             QObject* parent = nullptr);

    bool isPartialRebase() const { return m_isPartialRebase; }
    const QStringList& selectedRevisions() const { return m_selectedRevisions; }
    QString selectedCurrentBaseRevision() const;
    QString selectedTargetBaseRevision() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    QComboBox* makeBaseField(const char* name, QWidget* parent);
    // The text the submit button is off for, or none when it may be pressed.
    QString validationMessage() const;
    void updateValidation();

    const std::shared_ptr<VLGitRepository> m_repository;
    const bool m_isPartialRebase;
    QStringList m_selectedRevisions;
    QPointer<QComboBox> m_baseField;
    QPointer<QComboBox> m_targetBaseField;
};
