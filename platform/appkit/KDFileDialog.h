#pragma once

#include <QFileDialog>

// The file dialogue of every open and save panel. Qt's own gives the columns of its list of files
// fixed widths that elide the types and the dates: here they are as wide as what they show, and
// the dialogue, once shown, grows until the names keep the room Qt gave them. Its side bar, at its
// fixed default width, cut the names of its folders (the home folder's among them): it is widened
// to hold its longest entry.
class KDFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Modal choices in this dialogue: the path chosen, or empty when the user cancels.
    static QString chooseFile(QWidget* parent, const QString& caption, const QString& directory = {},
                              const QString& filter = {});
    static QString chooseFolder(QWidget* parent, const QString& caption, const QString& directory = {});

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitSidebarToItsEntries();
    void fitColumnsToWhatTheyShow();
    void growToHoldTheColumns();

    bool m_hasFittedColumns = false;
    int m_nameWidth = 0;
};
