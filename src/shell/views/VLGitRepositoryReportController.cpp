/*
 * Builds a diagnose report by merging sections from several creators into one map, redacts the
 * result and writes it as a property list. Sections come from an optional application callback,
 * three built-in creators and a process-wide list of added callbacks, so a callback has to be
 * registered before a report is made to appear in it. The save sheet ends in the same static
 * writer that other callers can use directly.
 */
#include "VLGitRepositoryReportController.h"

#include "Assert.h"
#include "GitRunner.h"
#include "KDAlert.h"
#include "KDSavePanel.h"
#include "PropertyList.h"
#include "VLAppErrors.h"
#include "VLGitBinaryReportCreator.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryConfigReportCreator.h"
#include "VLGitRepositoryReportCreator.h"
#include "VLSecretRedactor.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QList>

namespace {

// A function-local static is constructed on first use, so registration works even from another
// file's static initialization.
std::function<QVariantMap()>& applicationReportCreator()
{
    static std::function<QVariantMap()> creator;
    return creator;
}

QList<VLGitRepositoryReportController::RepositoryReportCreator>& repositoryReportCreators()
{
    static QList<VLGitRepositoryReportController::RepositoryReportCreator> creators;
    return creators;
}

QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitRepositoryReportController", text);
}

} // namespace

VLGitRepositoryReportController::VLGitRepositoryReportController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

// Replaces the earlier creator; an empty function leaves the application section out.
void VLGitRepositoryReportController::setApplicationReportCreator(std::function<QVariantMap()> creator)
{
    applicationReportCreator() = std::move(creator);
}

// Duplicates are not filtered: a creator added twice runs twice for each report.
void VLGitRepositoryReportController::addRepositoryReportCreator(RepositoryReportCreator creator)
{
    VL_ASSERT_MAIN_THREAD();
    repositoryReportCreators().append(std::move(creator));
}

void VLGitRepositoryReportController::createReport(QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    if (!window)
        return;
    auto panel = std::make_shared<KDSavePanel>();
    panel->setMessage(localized("Save Report"));
    panel->setPrompt(localized("Save"));
    panel->dialog()->setLabelText(QFileDialog::FileName, localized("Save As:"));
    panel->setAllowedFileTypes({QStringLiteral("plist")});
    panel->setNameFieldStringValue(QString::fromLatin1(VLRepositoryDiagnoseReportFileName));
    QPointer<QWidget> guardedWindow(window);
    // The callback reads the panel's URL after this function has returned, so it shares ownership
    // of the panel. It captures the repository instead of this, which lets the controller go away
    // while the sheet is open.
    panel->beginSheetModalForWindow(window, [panel, guardedWindow, repository = m_repository](int response) {
        if (response != 1)
            return;
        ErrorPtr error;
        // The report is written even if the window has gone; only the error alert needs it.
        if (!writeReportForRepository(repository, panel->URL(), &error) && guardedWindow)
            KDAlert::presentError(error, guardedWindow);
    });
}

QVariantMap
VLGitRepositoryReportController::reportForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    // Pending(shell): the configuration and executable sections read git where the report is made,
    // on the main thread for a saved report; they move to a worker with the record sections after.
    const GitRunner::MainThreadPermission reportSections;
    QVariantMap report;
    // Inserting a map overwrites equal keys, so if two sections both hold "tags", the one added
    // later stays.
    auto add = [&report](const QVariantMap& section) { report.insert(section); };
    if (applicationReportCreator())
        add(applicationReportCreator()());
    add(VLGitBinaryReportCreator().createReport());
    add(VLGitRepositoryConfigReportCreator(repository).createReport());
    add(VLGitRepositoryReportCreator(repository).createReport());
    for (const RepositoryReportCreator& creator : std::as_const(repositoryReportCreators()))
        add(creator(repository));
    // Redaction comes last so that it also covers the sections of added callbacks; anything
    // inserted after it would be written as is.
    return VLSecretRedactor::redactedValue(report).toMap();
}

bool VLGitRepositoryReportController::writeReportForRepository(
    const std::shared_ptr<VLGitRepository>& repository, const QUrl& destinationURL, ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    VL_PARAMETER_ASSERT(!destinationURL.isEmpty(), "destinationURL");
    // Checked before the report is built, since toLocalFile gives an empty path for a URL that is
    // not a local file.
    if (!repository || !destinationURL.isLocalFile()) {
        setError(error, VLAppErrors::appValidationErrorWithTitle(
                            localized("Can't Save Report"),
                            localized("The report can only be saved to a file on this computer.")));
        return false;
    }
    return PropertyList::writeToFile(reportForRepository(repository), destinationURL.toLocalFile(), error);
}
