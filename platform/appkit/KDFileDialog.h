#pragma once

#include <QFileDialog>

// The file dialogue of the open and save panels. Qt's own gives the columns of its list of files
// fixed widths that elide the types and the dates: here they are as wide as what they show, and
// the dialogue, once shown, grows until the names keep the room Qt gave them.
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
    void fitColumnsToWhatTheyShow();

    bool m_hasFittedColumns = false;
};
