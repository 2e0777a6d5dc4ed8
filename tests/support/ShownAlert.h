#pragma once

class QMessageBox;

// The alert the user sees, once one is on screen (null when none comes within the main queue
// pump's time). Alerts open as window-modal boxes of their own, not as children of the view.
QMessageBox* shownAlert();
