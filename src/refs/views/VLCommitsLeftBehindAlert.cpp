#include "VLCommitsLeftBehindAlert.h"

#include "KDAlert.h"
#include "VLGitRefNameValidator.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLCommitsLeftBehindAlert", source);
}

} // namespace

void VLCommitsLeftBehindAlert::present(QWidget* window, const ZODivCommitsLeftBehind& commitsLeftBehind,
                                       const QString& what, const QString& command,
                                       std::function<void(std::optional<QString> branchName)> handler)
{
    const qsizetype count = commitsLeftBehind.commitHashes.size();
    auto* alert = new QMessageBox(window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->setIcon(QMessageBox::Warning);
    // Subjects are the user's text, never markup.
    alert->setTextFormat(Qt::PlainText);
    alert->setText(count == 1 ? text("%1 leaves 1 commit on no branch.").arg(what)
                              : text("%1 leaves %2 commits on no branch.").arg(what).arg(count));
    const QString newest =
        QStringLiteral("\u201c%1 %2\u201d")
            .arg(commitsLeftBehind.commitHashes.first().left(7), commitsLeftBehind.newestSubject);
    alert->setInformativeText(
        (count == 1
             ? text("No branch, tag or remote branch holds %1; afterwards only the reflog finds it. "
                    "Name a branch to keep it on, or go on without one.")
             : text("No branch, tag or remote branch holds %1 and the commits before it; afterwards "
                    "only the reflog finds them. Name a branch to keep them on, or go on without one."))
            .arg(newest));
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("branchNameField"));
    name->setPlaceholderText(text("Branch name"));
    KDAlert::setAccessoryView(alert, name);
    QPushButton* keep = alert->addButton(text("Create Branch and %1").arg(command), QMessageBox::AcceptRole);
    QPushButton* goOn = alert->addButton(command, QMessageBox::DestructiveRole);
    alert->addButton(text("Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(keep);
    keep->setEnabled(false);
    QObject::connect(name, &QLineEdit::textChanged, keep, [keep](const QString& typed) {
        keep->setEnabled(VLGitRefNameValidator(typed.trimmed()).validate(nullptr));
    });
    QObject::connect(alert, &QMessageBox::finished, alert,
                     [alert, keep, goOn, name, handler = std::move(handler)](int) {
                         if (alert->clickedButton() == keep)
                             handler(name->text().trimmed());
                         else if (alert->clickedButton() == goOn)
                             handler(QString());
                         else
                             handler(std::nullopt);
                     });
    alert->open();
}
