#pragma once

class QWidget;

// For a window without a menu bar of its own: Ctrl+Q triggers its Quit item (no event loop runs
// the application's quit here, so the item's being triggered is what counts) and leaves the
// window open; Ctrl+W then closes it.
void expectCtrlQQuitsAndCtrlWClosesTheWindow(QWidget* window);
