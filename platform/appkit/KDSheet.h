#pragma once

#include <QDialog>
#include <cstddef>
#include <functional>

enum class KDSheetTurn {
    Now,
    // A report (an error): it waits while the window shows or holds back a report asked for
    // before it, so that reports come up in the order they were made.
    AfterEarlierReports,
    // A question for work that may be waiting on it (a password git asks while it runs): it waits
    // while the window shows or holds back a report, and the reports made while it is up wait for
    // it, since one over the other hid its text; questions open beside each other. It hangs from
    // the sheet the window shows when it opens, which may be the one waiting for the answer.
    AsQuestion,
};

// Presents the dialog as a window-modal sheet on the window (its top-level window); the handler,
// when given, gets the dialog's result once.
void KDBeginSheet(QDialog* dialog, QWidget* window, std::function<void(int result)> completionHandler,
                  KDSheetTurn turn = KDSheetTurn::Now);
// Moves the dialog (at its size) to hang from the top of the window's content, centred, as a sheet.
void KDPlaceAsSheet(QDialog* dialog, const QWidget* window);
// How many windows have had a report (KDSheetTurn::AfterEarlierReports) and are still there.
std::size_t KDNumberOfWindowsWithReports();
// The sheet shown on the window now, or null.
QDialog* KDAttachedSheet(const QWidget* window);
// Shows the window above the others with the keys; a sheet open on it stays above it and keeps
// the keys, since the window takes no input while the sheet is up.
void KDBringToFront(QWidget* window);
