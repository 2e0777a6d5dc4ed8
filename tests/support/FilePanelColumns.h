#pragma once

#include <QStringList>

class QFileDialog;

// The titles of the columns of a file panel's list of files that do not show what they hold
// whole: narrower than their widest cell, or running past the list's right edge. Until the panel
// lists its folder's files, a line that says so.
QStringList elidedFilePanelColumns(const QFileDialog* panel);
