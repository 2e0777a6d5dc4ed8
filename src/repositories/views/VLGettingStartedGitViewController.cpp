/*
 * Builds the form for the global Git identity and carries it between the fields and the installed
 * reloader and writer. viewDidLoad() starts the reload, whose answer fills the empty fields and
 * records the values they are later compared with. didTriggeredNext() writes a changed identity
 * and does not wait for the result; a failure comes back through globalUserDidWrite(), which shows
 * the reason and asks the window for the page again. The four hooks are static, shared by all
 * instances of the page, and each may stay empty.
 */
#include "VLGettingStartedGitViewController.h"

#include "VLGitUser.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {
// Each hook lives in a function's static variable, which is created on first use, so a setter can
// run at any time during start-up without depending on the order in which files initialise their
// globals.
VLGettingStartedGitViewController::GlobalConfigReloader& globalConfigReloader()
{
    static VLGettingStartedGitViewController::GlobalConfigReloader reloader;
    return reloader;
}
VLGettingStartedGitViewController::GlobalUserWriter& globalUserWriter()
{
    static VLGettingStartedGitViewController::GlobalUserWriter writer;
    return writer;
}
VLGettingStartedGitViewController::CompareToolRowsMaker& compareToolRowsMaker()
{
    static VLGettingStartedGitViewController::CompareToolRowsMaker maker;
    return maker;
}
VLGettingStartedGitViewController::CloningDirectoryRowMaker& cloningDirectoryRowMaker()
{
    static VLGettingStartedGitViewController::CloningDirectoryRowMaker maker;
    return maker;
}
} // namespace

// The two row makers are read once, while loadContentView() builds the form: one installed later
// reaches only pages built after it. The reloader and the writer are looked up anew at each load
// and each write.
void VLGettingStartedGitViewController::setCloningDirectoryRowMaker(CloningDirectoryRowMaker maker)
{
    cloningDirectoryRowMaker() = std::move(maker);
}

void VLGettingStartedGitViewController::setCompareToolRowsMaker(CompareToolRowsMaker maker)
{
    compareToolRowsMaker() = std::move(maker);
}

void VLGettingStartedGitViewController::setGlobalConfigReloader(GlobalConfigReloader reloader)
{
    globalConfigReloader() = std::move(reloader);
}

void VLGettingStartedGitViewController::setGlobalUserWriter(GlobalUserWriter writer)
{
    globalUserWriter() = std::move(writer);
}

VLGettingStartedGitViewController::VLGettingStartedGitViewController(QObject* parent)
    : VLGettingStartedDetailController(tr("Git Config"), parent)
{
}

QWidget* VLGettingStartedGitViewController::loadContentView()
{
    auto* content = new QWidget;
    auto* layout = new QFormLayout(content);
    auto* text =
        new QLabel(tr("Git records this name and e-mail address in every commit you make."), content);
    text->setWordWrap(true);
    layout->addRow(text);
    m_usernameField = new QLineEdit(content);
    m_usernameField->setObjectName(QStringLiteral("gitUsernameField"));
    m_emailField = new QLineEdit(content);
    m_emailField->setObjectName(QStringLiteral("gitEmailField"));
    layout->addRow(tr("Name:"), m_usernameField);
    layout->addRow(tr("E-mail:"), m_emailField);
    m_writeErrorLabel = new QLabel(content);
    m_writeErrorLabel->setObjectName(QStringLiteral("gitIdentityWriteErrorLabel"));
    m_writeErrorLabel->setWordWrap(true);
    m_writeErrorLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_writeErrorLabel->hide();
    layout->addRow(m_writeErrorLabel);
    if (cloningDirectoryRowMaker())
        cloningDirectoryRowMaker()(*layout);
    // What the maker answers is kept until didTriggeredNext() calls it. Without a maker the member
    // stays empty and Next skips it.
    if (compareToolRowsMaker())
        m_compareToolsDidFinish = compareToolRowsMaker()(*layout);
    return content;
}

void VLGettingStartedGitViewController::viewDidLoad()
{
    VLGettingStartedDetailController::viewDidLoad();
    loadGitInformation();
}

void VLGettingStartedGitViewController::loadGitInformation()
{
    // The reload can answer after the page is gone. QPointer turns null when its object is
    // destroyed, so the late answer is dropped.
    QPointer<VLGettingStartedGitViewController> self = this;
    const auto didLoad = [self](const ErrorPtr& error) {
        if (self)
            self->controllerDidLoadGitConfig(error);
    };
    // Without a reloader the page takes the global user as it already stands, within this same
    // call.
    if (globalConfigReloader())
        globalConfigReloader()(didLoad);
    else
        didLoad(nullptr);
}

void VLGettingStartedGitViewController::controllerDidLoadGitConfig(const ErrorPtr& error)
{
    // A file git cannot parse ("bad config line 3 in file …") leaves the fields as last read, and
    // every write fails on it: the page says so, and where, before the user types into it.
    if (error) {
        // The failure reason is preferred; the general description stands in when there is none,
        // so the sentence does not end after its colon.
        const QString reason = error->localizedFailureReason();
        m_writeErrorLabel->setText(tr("Your Git settings could not be read: %1")
                                       .arg(reason.isEmpty() ? error->localizedDescription() : reason));
        m_writeErrorLabel->show();
    }
    // This runs after a failed reload too, with whatever user is still known. No user at all gives
    // two empty strings, so any complete identity then counts as changed.
    const auto user = VLGitUser::globalUser();
    // The loaded values are recorded even where a field keeps its typed text. With "Ann" loaded
    // while "Bob" was typed, the field stays "Bob", the comparison value is "Ann", and Next sees a
    // change to write.
    m_loadedUsername = user ? user->name() : QString();
    m_loadedEmail = user ? user->email() : QString();
    // What the user typed meanwhile stays.
    if (m_usernameField->text().isEmpty())
        m_usernameField->setText(m_loadedUsername);
    if (m_emailField->text().isEmpty())
        m_emailField->setText(m_loadedEmail);
}

void VLGettingStartedGitViewController::didTriggeredNext()
{
    // Comes before the early return below, so the tools are stored even when the identity is
    // incomplete or unchanged.
    if (m_compareToolsDidFinish)
        m_compareToolsDidFinish();
    const QString username = m_usernameField->text().trimmed();
    const QString email = m_emailField->text().trimmed();
    // A name without an address, or the reverse, is not written, and Next still goes on to the
    // following page.
    if (username.isEmpty() || email.isEmpty() || (username == m_loadedUsername && email == m_loadedEmail))
        return;
    // Recorded before the write has ended, so coming back and pressing Next again with the same
    // values does not start a second write.
    m_loadedUsername = username;
    m_loadedEmail = email;
    m_writeErrorLabel->hide();
    if (!globalUserWriter())
        return;
    QPointer<VLGettingStartedGitViewController> self = this;
    globalUserWriter()(username, email, [self](const ErrorPtr& error) {
        if (self)
            self->globalUserDidWrite(error);
    });
}

void VLGettingStartedGitViewController::globalUserDidWrite(const ErrorPtr& error)
{
    if (!error)
        return;
    // Next writes again once the user has seen why this write did not take.
    m_loadedUsername.clear();
    // With both values empty, the same name and address differ from them again, which lets
    // didTriggeredNext() past its comparison.
    m_loadedEmail.clear();
    const QString reason = error->localizedFailureReason();
    m_writeErrorLabel->setText(tr("Your name and e-mail address could not be saved: %1")
                                   .arg(reason.isEmpty() ? error->localizedDescription() : reason));
    m_writeErrorLabel->show();
    // The window may already show a later page by now, so the label alone could go unseen.
    Q_EMIT needsAttention();
}
