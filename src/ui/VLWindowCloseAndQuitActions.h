#pragma once

class QWidget;

// A window without a menu bar of its own: the Close Window keys close it and the Quit keys quit
// Velto from it, as they do from a repository window.
void addCloseAndQuitActions(QWidget* window);
// Escape closes the window too, once nothing in it took the key: an open pop-up's list or menu
// closes first and leaves the window open.
void addEscapeClosesWindow(QWidget* window);
// The Quit keys alone, for a window that closes otherwise (a sheet or an alert).
void addQuitAction(QWidget* window);
// Quits Velto, first asking whether to, over the dialogue, while one on screen holds text the user
// typed and has not sent (a comment): quit closes it without a word.
void quitAskingAboutUnsentText();
