/*
 * Runs a dialog that edits the URL a submodule has in one configuration, either the local one or
 * the shared default. The constructor reads the current URL once, and loadContentView() puts it in
 * a line edit. Each edit then goes through validateURL(), which sets the flag behind the submit
 * button and the error text.
 */
#include "VLEditSubmoduleURLViewController.h"

#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "ZODivSubmoduleCommand.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLEditSubmoduleURLViewController", source);
}

} // namespace

VLEditSubmoduleURLViewController::VLEditSubmoduleURLViewController(std::shared_ptr<VLGitSubmodule> submodule,
                                                                   VLGitSubmoduleConfigType configType,
                                                                   QObject* parent)
    : VLDialogueViewController(parent)
    , m_submodule(std::move(submodule))
    , m_configType(configType)
{
    setMessageTitle(text("Edit Submodule URL"));
    setMessageText(text("Enter the URL of the Submodule repository."));
    setSubmitButtonTitle(text("Change"));
    setShowsContentView(true);
    if (configType == VLGitSubmoduleConfigType::LocalConfig) {
        // With no configuration here, m_currentURL stays empty, and any acceptable URL then counts
        // as a change.
        if (const auto custom = m_submodule->customConfig())
            m_currentURL = custom->url();
    } else if (const auto shared = m_submodule->defaultConfig()) {
        m_currentURL = shared->url();
    }
}

QString VLEditSubmoduleURLViewController::submoduleURL() const
{
    // Until the view is loaded there is no field, so the stored URL is returned.
    return m_urlField ? m_urlField->text().trimmed() : m_currentURL;
}

QWidget* VLEditSubmoduleURLViewController::loadContentView()
{
    auto* view = new QWidget;
    auto* layout = new QFormLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_urlField = new QLineEdit(m_currentURL, view);
    m_urlField->setObjectName(QStringLiteral("submoduleURLField"));
    m_urlField->selectAll();
    connect(m_urlField, &QLineEdit::textChanged, this, [this] { validateURL(); });
    layout->addRow(text("URL:"), m_urlField);
    return view;
}

void VLEditSubmoduleURLViewController::validateURL()
{
    const QString url = submoduleURL();
    // Both sides matter after trimming: the current URL typed with a trailing space is still
    // unchanged, so it can't be submitted.
    m_isURLValid = !url.isEmpty() && url != m_currentURL && ZODivSubmoduleCommand::isAcceptableRemoteURL(url);
    // An empty or unchanged URL blocks the button without a complaint; only a changed,
    // unacceptable one shows the error.
    setErrorMessage(url.isEmpty() || url == m_currentURL || m_isURLValid ? QString()
                                                                         : text("Invalid remote URL"));
    validatesSubmitButtonDidChange();
}
