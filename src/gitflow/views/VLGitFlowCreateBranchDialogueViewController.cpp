/*
 * Runs the dialogue that starts a feature, release or hotfix branch. The kind selects the texts,
 * the proposed starting point and the rules of the validator. The two fields copy their text into
 * members, and revalidate() judges that pair after every change, setting the error text and the
 * submit state together.
 */
#include "VLGitFlowCreateBranchDialogueViewController.h"

#include "VLGitFlowConfig.h"
#include "VLGitFlowCreateBranchActionValidator.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLGitFlowCreateBranchDialogueViewController", source);
}

} // namespace

VLGitFlowCreateBranchDialogueViewController::VLGitFlowCreateBranchDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, VLGitFlowBranchKind kind, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_kind(kind)
{
    switch (kind) {
    case VLGitFlowBranchKind::Feature:
        setMessageTitle(text("Start New Feature Branch"));
        setMessageText(text("Enter a name for the new feature branch and select a starting point."));
        setSubmitButtonTitle(text("Start Feature"));
        break;
    case VLGitFlowBranchKind::Release:
        setMessageTitle(text("Start New Release Branch"));
        setMessageText(text("Enter a name for the new release branch. The name should contain the version "
                            "number of the new release."));
        setSubmitButtonTitle(text("Start Release"));
        break;
    case VLGitFlowBranchKind::Hotfix:
        setMessageTitle(text("Start New Hotfix Branch"));
        setMessageText(text("Enter a name for the new hotfix branch and select a starting point."));
        setSubmitButtonTitle(text("Start Hotfix"));
        break;
    }
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("integration/git-flow/mac"));
    setShowsContentView(true);
    for (const auto& ref : m_repository->allRefsSortedByRelevance())
        m_refNames.append(ref->refName());
    // A hotfix starts from the configured master branch, the other kinds from develop. Without a
    // git-flow configuration the starting point stays empty, and the form cannot be submitted
    // until one is entered.
    if (const auto config = m_repository->gitFlowConfig())
        m_startingPoint =
            kind == VLGitFlowBranchKind::Hotfix ? config->masterBranch() : config->developBranch();
    // The name is still empty here, so this clears the message and leaves the form invalid. The
    // message about missing refs must follow, or it would be wiped at once.
    revalidate();
    if (m_refNames.isEmpty())
        setErrorMessage(text("This repository has no refs yet"));
}

QWidget* VLGitFlowCreateBranchDialogueViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* nameField = new QLineEdit(view);
    nameField->setObjectName(QStringLiteral("nameField"));
    layout->addRow(text("Name:"), nameField);
    auto* startingPointField = new QComboBox(view);
    startingPointField->setObjectName(QStringLiteral("startingPointField"));
    startingPointField->setEditable(true);
    // As wide as a usual name, not as the longest branch: that widened the sheet to the window's edge
    // and cut the labels beside it.
    startingPointField->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    startingPointField->setMinimumContentsLength(32);
    startingPointField->addItems(m_refNames);
    // Adding entries to an empty combo box selects the first one, so the proposed starting point
    // is set after them. With "develop" proposed, the field shows "develop" whichever ref is
    // listed first.
    startingPointField->setCurrentText(m_startingPoint);
    layout->addRow(text("Starting point:"), startingPointField);
    connect(nameField, &QLineEdit::textChanged, this, [this](const QString& typed) {
        m_name = typed;
        revalidate();
    });
    // Connected only once the field is filled. Were it connected before addItems(), the automatic
    // selection of the first ref would overwrite m_startingPoint and the proposal would be lost.
    connect(startingPointField, &QComboBox::currentTextChanged, this, [this](const QString& chosen) {
        m_startingPoint = chosen;
        revalidate();
    });
    return view;
}

// Has three outcomes: an empty field gives an invalid form with no message, so a form not yet
// filled in shows no fault; a refused pair gives the validator's reason; an accepted pair enables
// submitting. Message and state are reset first, so nothing remains from the previous text.
void VLGitFlowCreateBranchDialogueViewController::revalidate()
{
    setErrorMessage({});
    m_valid = false;
    // Only truly empty text stops here; a name of one space goes on to the validator.
    if (!m_name.isEmpty() && !m_startingPoint.isEmpty()) {
        // Built anew for each check, so no result carries over. Both values must be set before
        // validate() is called.
        VLGitFlowCreateBranchActionValidator validator(m_repository, m_kind);
        validator.name = m_name;
        validator.startingPoint = m_startingPoint;
        ErrorPtr error;
        m_valid = validator.validate(&error);
        if (error)
            setErrorMessage(error->userInfo().value(QString::fromLatin1(ErrorFailureReasonKey)).toString());
    }
    // Called on every path and after m_valid is final, so that emptying a field also updates the
    // button.
    validatesSubmitButtonDidChange();
}
