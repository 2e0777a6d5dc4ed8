#include "KDSheet.h"

#include "Assert.h"
#include "KDAlert.h"

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

// A sheet over another sheet covers it from edge to edge: narrower, it left slivers of the fields
// beneath at its sides, which read as stray marks at its edges.
void coverSheetBeneath(QDialog* dialog, const QWidget* window)
{
    const auto* beneath = qobject_cast<const QDialog*>(window->window());
    if (!beneath || beneath == dialog || beneath->windowModality() != Qt::WindowModal)
        return;
    if (auto* alert = qobject_cast<QMessageBox*>(dialog))
        KDAlert::giveAtLeastWidth(alert, beneath->width());
    else
        dialog->setMinimumWidth(std::max(dialog->minimumWidth(), beneath->width()));
}

void openAsSheet(QDialog* dialog, QWidget* window)
{
    coverSheetBeneath(dialog, window);
    KDPlaceAsSheet(dialog, window);
    dialog->open();
    KDPlaceAsSheet(dialog, window);
}

const char* const WaitingProperty = "kdSheetWaitsItsTurn";
const char* const QuestionProperty = "kdSheetIsQuestion";
const char* const EndedProperty = "kdSheetEnded";

// A question shown on the window, or over one of its sheets: a report waits for it.
QDialog* shownQuestionOf(const QWidget* window)
{
    for (QDialog* dialog : window->window()->findChildren<QDialog*>())
        if (dialog->isVisible() && dialog->property(QuestionProperty).toBool())
            return dialog;
    return nullptr;
}

// Runs `then` once, when `ahead` ends or goes, unless `context` went first.
void afterItEnds(QDialog* ahead, QObject* context, std::function<void()> then)
{
    auto pending = std::make_shared<std::function<void()>>(std::move(then));
    const auto run = [pending] {
        if (std::function<void()> handler = std::exchange(*pending, nullptr))
            handler();
    };
    QObject::connect(ahead, &QDialog::finished, context, run);
    // Queued: a sheet goes as its window deletes its children, and the window, half destroyed
    // then, still looks alive to anything that reads it at that moment.
    QObject::connect(ahead, &QObject::destroyed, context, run, Qt::QueuedConnection);
}

// A question hangs from the top sheet of the window (one waiting for git's answer), beside
// another question rather than over it: one over it would go with it once answered.
void openQuestion(QDialog* question, QWidget* window)
{
    QWidget* parent = window->window();
    while (QDialog* sheet = KDAttachedSheet(parent)) {
        if (sheet == question || sheet->property(QuestionProperty).toBool())
            break;
        parent = sheet;
    }
    if (question->parentWidget() != parent) {
        question->setParent(parent, question->windowFlags());
        question->setWindowModality(Qt::WindowModal);
    }
    openAsSheet(question, parent);
}

using ReportsByWindow = std::unordered_map<const QWidget*, QPointer<QDialog>>;

// The report that came last to each window, shown or still waiting for those before it. Held
// shared, so that a window that goes after it (at exit) finds it gone instead of using it.
const std::shared_ptr<ReportsByWindow>& lastReportByWindow()
{
    static const auto reports = std::make_shared<ReportsByWindow>();
    return reports;
}

// The window's entry, made on its first report and gone with the window.
QPointer<QDialog>& lastReportOf(QWidget* window)
{
    const auto [entry, isNew] = lastReportByWindow()->try_emplace(window);
    if (isNew)
        QObject::connect(window, &QObject::destroyed,
                         [window, reports = std::weak_ptr<ReportsByWindow>(lastReportByWindow())] {
                             if (const auto entries = reports.lock())
                                 entries->erase(window);
                         });
    return entry->second;
}

// The report the window shows or holds back, other than `dialog`.
QDialog* reportAheadOf(const QDialog* dialog, QWidget* window)
{
    const QPointer<QDialog>& last = lastReportOf(window->window());
    return last && last != dialog && (last->isVisible() || last->property(WaitingProperty).toBool())
               ? last.data()
               : nullptr;
}

// The report opens once nothing is ahead of it: the report before it, then a question shown.
void openReportWhenClear(QDialog* report, QWidget* window, QDialog* ahead, std::shared_ptr<bool> due)
{
    if (!ahead)
        ahead = shownQuestionOf(window);
    if (!ahead) {
        *due = false;
        report->setProperty(WaitingProperty, false);
        openAsSheet(report, window);
        return;
    }
    afterItEnds(ahead, report, [due, report = QPointer<QDialog>(report), window = QPointer<QWidget>(window)] {
        if (*due && report && window)
            openReportWhenClear(report, window, nullptr, due);
    });
}

// Stacked at once, the last report covered the first: it waits for the one ahead to end, and for
// a question shown then.
bool waitForReportAhead(QDialog* report, QWidget* window)
{
    QDialog* ahead = reportAheadOf(report, window);
    lastReportOf(window->window()) = report;
    if (!ahead)
        ahead = shownQuestionOf(window);
    if (!ahead)
        return false;
    report->setProperty(WaitingProperty, true);
    auto due = std::make_shared<bool>(true);
    // A report ended by its owner before its turn never comes up.
    QObject::connect(report, &QDialog::finished, report, [due] { *due = false; });
    openReportWhenClear(report, window, ahead, due);
    return true;
}

// A question waits for the report the window shows or holds back, and for one made meanwhile.
void openQuestionInTurn(QDialog* question, QWidget* window)
{
    QDialog* ahead = reportAheadOf(question, window);
    if (!ahead) {
        openQuestion(question, window);
        return;
    }
    afterItEnds(ahead, question,
                [question = QPointer<QDialog>(question), window = QPointer<QWidget>(window)] {
                    if (question && window && !question->property(EndedProperty).toBool())
                        openQuestionInTurn(question, window);
                });
}

} // namespace

std::size_t KDNumberOfWindowsWithReports()
{
    return lastReportByWindow()->size();
}

void KDBeginSheet(QDialog* dialog, QWidget* window, std::function<void(int result)> completionHandler,
                  KDSheetTurn turn)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(dialog, "dialog");
    VL_PARAMETER_ASSERT(window, "window");
    dialog->setParent(window->window(), dialog->windowFlags() | Qt::Sheet);
    dialog->setWindowModality(Qt::WindowModal);
    // A sheet borrows its window's keyboard: once it ends, the window is active again, its focus
    // where the user left it, before a completion may open the next sheet. Left to the platform,
    // no window may be active then, and the menus find none of the focused view's commands.
    QObject::connect(dialog, &QDialog::finished, dialog, [owner = QPointer<QWidget>(window->window())] {
        if (owner && owner->isVisible() && !QApplication::activeWindow())
            owner->activateWindow();
    });
    if (completionHandler) {
        auto pending = std::make_shared<std::function<void(int)>>(std::move(completionHandler));
        QObject::connect(
            dialog, &QDialog::finished, dialog,
            [pending](int result) {
                std::function<void(int)> handler = std::exchange(*pending, nullptr);
                handler(result);
                // What the handler holds (often the panel that owns the dialog) goes once the
                // dialog's own signals have returned: deleted inside them, it would be used after.
                QTimer::singleShot(0, [handler = std::move(handler)] {});
            },
            Qt::SingleShotConnection);
    }
    if (auto* alert = qobject_cast<QMessageBox*>(dialog))
        KDAlert::giveInformativeTextAReadableWidth(alert);
    if (turn == KDSheetTurn::AsQuestion) {
        dialog->setProperty(QuestionProperty, true);
        // A question its owner ended before its turn never comes up.
        QObject::connect(dialog, &QDialog::finished, dialog,
                         [dialog] { dialog->setProperty(EndedProperty, true); });
        openQuestionInTurn(dialog, window);
        return;
    }
    if (turn == KDSheetTurn::AfterEarlierReports && waitForReportAhead(dialog, window))
        return;
    openAsSheet(dialog, window);
}

void KDPlaceAsSheet(QDialog* dialog, const QWidget* window)
{
    VL_PARAMETER_ASSERT(dialog, "dialog");
    VL_PARAMETER_ASSERT(window, "window");
    // A sheet hangs from the top of the window's content, as the platform shows one: centred, it
    // covered the middle of the window, where a progress view says what the sheet is asked for.
    dialog->adjustSize();
    const auto* mainWindow = qobject_cast<const QMainWindow*>(window->window());
    const QWidget* content =
        mainWindow && mainWindow->centralWidget() ? mainWindow->centralWidget() : window->window();
    const QPoint top = content->mapToGlobal(QPoint(content->width() / 2, 0));
    // The frame once shown: its decorations count as well at the screen's edge.
    const QSize size = dialog->frameGeometry().size();
    QPoint origin(top.x() - size.width() / 2, top.y());
    // A window near the screen's edge, or narrower than its sheet, must not push the sheet off it.
    if (const QScreen* screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        origin.setX(std::clamp(origin.x(), available.left(),
                               std::max(available.left(), available.right() + 1 - size.width())));
        origin.setY(std::clamp(origin.y(), available.top(),
                               std::max(available.top(), available.bottom() + 1 - size.height())));
    }
    dialog->move(origin);
}

QDialog* KDAttachedSheet(const QWidget* window)
{
    if (!window)
        return nullptr;
    for (QDialog* dialog : window->window()->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal)
            return dialog;
    }
    return nullptr;
}

void KDBringToFront(QWidget* window)
{
    VL_PARAMETER_ASSERT(window, "window");
    window->show();
    window->raise();
    QWidget* front = window;
    while (QDialog* sheet = KDAttachedSheet(front)) {
        sheet->raise();
        front = sheet;
    }
    front->activateWindow();
}
