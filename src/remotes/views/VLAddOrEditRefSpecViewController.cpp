/*
 * Builds a one-field form for adding or editing a refspec and decides when it may be submitted.
 * The old string picks the mode: empty means adding, anything else editing. Each text change runs
 * validateRefSpec(), which stores its verdict in a flag that validatesSubmitButton() merely
 * returns.
 */
#include "VLAddOrEditRefSpecViewController.h"

#include "VLGitRefSpec.h"
#include "VLGitRefSpecInfo.h"
#include "ZODivRefSpec.h"

#include <QFormLayout>
#include <QLineEdit>

VLAddOrEditRefSpecViewController::VLAddOrEditRefSpecViewController(VLGitRefSpecType type,
                                                                   QString oldRefSpecString, QObject* parent)
    : VLDialogueViewController(parent)
    , m_type(type)
    , m_oldRefSpecString(std::move(oldRefSpecString))
{
    const bool edits = !m_oldRefSpecString.isEmpty();
    setMessageTitle(edits ? tr("Edit Refspec") : tr("Add Refspec"));
    setMessageText(tr("Enter a valid Git refspec."));
    setSubmitButtonTitle(edits ? tr("Update") : tr("Add"));
    setShowsContentView(true);
}

QString VLAddOrEditRefSpecViewController::refSpecString() const
{
    // The guarded pointer is null before the view is loaded and again once the field is destroyed;
    // the old string, untrimmed, stands in then.
    return m_refSpecField ? m_refSpecField->text().trimmed() : m_oldRefSpecString;
}

QString VLAddOrEditRefSpecViewController::renderedRefSpecString() const
{
    return VLGitRefSpecInfo::refSpecInfoWithString(refSpecString()).refSpecString;
}

bool VLAddOrEditRefSpecViewController::validatesSubmitButton() const
{
    return m_isRefSpecValid;
}

void VLAddOrEditRefSpecViewController::validateRefSpec()
{
    const QString text = refSpecString();
    QString message;
    // Empty or unchanged text blocks submitting but is no mistake, so the message stays empty and
    // clears an earlier error.
    if (text.isEmpty() || text == m_oldRefSpecString) {
        m_isRefSpecValid = false;
    } else {
        // git would refuse the list at the next fetch or push, or read a side as an option.
        switch (m_type) {
        case VLGitRefSpecType::Fetch:
            m_isRefSpecValid = ZODivRefSpec::isValidFetchRefSpec(text);
            break;
        case VLGitRefSpecType::Push:
            m_isRefSpecValid = ZODivRefSpec::isValidPushRefSpec(text);
            break;
        case VLGitRefSpecType::SVNFetch: // git-svn's mappings name Subversion paths on their left
        case VLGitRefSpecType::SVNBranches:
        case VLGitRefSpecType::SVNTags:
            // For these types it is enough that the text parses; the fetch and push rules are not
            // applied.
            m_isRefSpecValid = ZODivRefSpec::refSpecFromString(text).has_value();
        }
        if (!m_isRefSpecValid)
            message = tr("Not a valid refspec");
    }
    setErrorMessage(message);
    // The flag must be settled before this call, since validatesSubmitButton() reports it without
    // checking the text again.
    validatesSubmitButtonDidChange();
}

QWidget* VLAddOrEditRefSpecViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_refSpecField = new QLineEdit(m_oldRefSpecString, view);
    m_refSpecField->setObjectName(QStringLiteral("refSpecField"));
    m_refSpecField->setPlaceholderText(QStringLiteral("+refs/heads/*:refs/remotes/origin/*"));
    // Connected after the old text is in place, so opening the form shows no error and the flag
    // keeps its initial false.
    connect(m_refSpecField, &QLineEdit::textChanged, this, [this] { validateRefSpec(); });
    layout->addRow(tr("Refspec:"), m_refSpecField);
    return view;
}
