/*
 * Warns before revisions are rewritten, with texts chosen from the validation error's codes. One
 * warningTexts() overload takes out the code for signed commits and words its consequences, and
 * the other words the upstream and merged cases. present() shows the result as a sheet and tells
 * the handler whether it was confirmed.
 */
#include "VLRewriteWarningAlert.h"

#include "DetailedErrors.h"
#include "KDSheet.h"
#include "VLGitErrors.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The strings belong to this translation context, which is not the name of the class in this file.
QString text(const char* source)
{
    return QCoreApplication::translate("VLGitRepositoryController", source);
}

// Returns the question and its explanation. Expects codes without the one for signed commits,
// since two or more are taken to mean upstream and merged together. A false isAmend gives the
// "edit" wording, which a rebase gets as well.
std::pair<QString, QString> warningTexts(QList<int> codes, bool isAmend)
{
    if (codes.size() > 1)
        return isAmend
                   ? std::pair{text("Selected revisions contain upstream and merged revisions. Are you sure "
                                    "you "
                                    "want to amend these revisions?"),
                               text(
                                   "Amending upstream revisions will result in a different local history and "
                                   "you will not be able to merge with the upstream branch again. Also, "
                                   "amending merged revisions can result in a complex merge scenario and is "
                                   "not recommended.")}
                   : std::pair{
                         text("Selected revisions contain upstream and merged revisions. Are you sure you "
                              "want to edit these revisions?"),
                         text("Editing upstream revisions will result in a different local history and "
                              "you will not be able to merge with the upstream branch again. Also, "
                              "editing merged revisions can result in a complex merge scenario and is "
                              "not recommended.")};
    // value(0) gives 0 for an empty list, where first() would require an element.
    if (codes.value(0) == int(VLGitErrorCode::VLGitRewriteUnpushedCommitsValidationError))
        return isAmend
                   ? std::pair{text("Selected revisions contain upstream revisions. Are you sure you want to "
                                    "amend these revisions?"),
                               text(
                                   "Amending upstream revisions will result in a different local history and "
                                   "you will not be able to merge with the upstream branch again.")}
                   : std::pair{text("Selected revisions contain upstream revisions. Are you sure you want to "
                                    "edit these revisions?"),
                               text("Editing upstream revisions will result in a different local history and "
                                    "you will not be able to merge with the upstream branch again.")};
    // Any other single code is worded as merged revisions.
    return isAmend
               ? std::pair{text("Selected revisions contain merged revisions. Are you sure you want to amend "
                                "these revisions?"),
                           text("Amending merged revisions can result in a complex merge scenario and is not "
                                "recommended.")}
               : std::pair{text("Selected revisions contain merged revisions. Are you sure you want to edit "
                                "these revisions?"),
                           text("Editing merged revisions can result in a complex merge scenario and is not "
                                "recommended.")};
}

std::pair<QString, QString> warningTexts(const Error& validationError, VLRewriteWarningAlert::Command command)
{
    using Command = VLRewriteWarningAlert::Command;
    // An error without detailed codes counts as a list of one, its own code.
    QList<int> codes =
        DetailedErrors::detailedErrorCodes(validationError).value_or(QList<int>{validationError.code()});
    const bool isAmend = command == Command::Amend;
    // removeAll() changes the list and returns how many it removed. For the signed code alone it
    // returns 1 and leaves the list empty; for signed and upstream it returns 1 and leaves
    // upstream. With 0 removed, signatures are not mentioned.
    if (!codes.removeAll(int(VLGitErrorCode::VLGitRewriteSignedCommitsValidationError)))
        return warningTexts(codes, isAmend);
    const QString signatures =
        text("Signing is off for this repository, so the signed revisions that are made "
             "again lose their signatures. Turn on Sign Commits to sign them with your key.");
    // Signatures are the sole concern here, so the question itself is about them, and a rebase has
    // wording of its own.
    if (codes.isEmpty()) {
        switch (command) {
        case Command::Amend:
            return {text("The amended revisions will not be signed. Are you sure you want to amend these "
                         "revisions?"),
                    signatures};
        case Command::Rebase:
            return {text("The rebased revisions will not be signed. Are you sure you want to rebase these "
                         "revisions?"),
                    signatures};
        // Leaves the switch for the return below it, which also covers a value that no case names.
        // Without a default label, compilers can point out a new command that lacks a case.
        case Command::Edit:
            break;
        }
        return {
            text("The edited revisions will not be signed. Are you sure you want to edit these revisions?"),
            signatures};
    }
    // Other concerns remain, so they supply the question and the note on signatures is added after
    // their explanation.
    const auto [message, informativeText] = warningTexts(codes, isAmend);
    return {message, informativeText + QLatin1Char(' ') + signatures};
}

} // namespace

void VLRewriteWarningAlert::present(QWidget* window, const Error& validationError, Command command,
                                    const QString& confirmTitle, std::function<void(bool confirmed)> handler)
{
    // The texts are worked out before the sheet begins, and the error is not captured, so it need
    // not outlive this call.
    const auto [message, informativeText] = warningTexts(validationError, command);
    auto* alert = new QMessageBox(window);
    // The box deletes itself once closed, so nobody has to keep the pointer.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(message);
    alert->setInformativeText(informativeText);
    QPushButton* confirm = alert->addButton(confirmTitle, QMessageBox::AcceptRole);
    alert->addButton(text("Cancel"), QMessageBox::RejectRole);
    // Return confirms, as the confirm button is the default.
    alert->setDefaultButton(confirm);
    // The handler is moved into the connection because the answer arrives after present() has
    // handed over to the sheet. Whatever ends the box other than the confirm button, Escape
    // included, gives false.
    QObject::connect(
        alert, &QMessageBox::finished, alert,
        [alert, confirm, handler = std::move(handler)](int) { handler(alert->clickedButton() == confirm); });
    KDBeginSheet(alert, window, nullptr);
}
