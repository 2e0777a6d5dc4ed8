#pragma once

class QFileDialog;

// The side bar of the toolkit's own file panel.
class VLFileDialogSidebar {
public:
    // Opened at its fixed default width, the side bar cut the names of its folders (the home
    // folder's among them): it is widened to hold its longest entry.
    static void fitToEntries(QFileDialog& panel);
};
