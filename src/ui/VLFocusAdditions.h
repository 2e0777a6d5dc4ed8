#pragma once

class QWidget;

// The control inside the view that the keyboard should rest on when the view is shown: its first
// list, else its first scrolling content (a file's text), else its first control that Tab reaches;
// null when it has none.
QWidget* VLFirstKeyViewInView(QWidget* view);
