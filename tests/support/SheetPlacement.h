#pragma once

#include <gtest/gtest.h>

class QWidget;

// Whether the dialog is a sheet of its window: a window-modal child of the window whose top edge is
// the top of the window's content (a main window's central widget), where every sheet hangs.
::testing::AssertionResult hangsFromTheTopOfItsWindow(const QWidget* dialog);
