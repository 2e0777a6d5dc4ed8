/*
 * Runs a fixed list of tree entries through the file loader's matching and compares the resulting
 * paths, in order, with a list written out for each typed text. The entries and their file names
 * are two lists that must stay in step, as the loader gets both. The expected lists depend on the
 * order of the entries as well as on the scores, so adding or moving a path can change several
 * cases at once.
 */
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionTreeEntryItemLoader.h"

#include <gtest/gtest.h>

#include <any>

// Which files match a typed text and in which order, pinned for typical texts over a small tree:
// a name match before a path match, the better score first, equal scores in the listing's order.
TEST(QuickActionFileRanking, typicalTextsListTheseFilesInThisOrder)
{
    // The order matters for ties: "dir4/file.txt" and "file.txt" have the same file name, and the
    // one listed first here comes first in each expected list that holds both.
    const QStringList paths = {
        "README.md",
        "src/main.cpp",
        "src/MainWindow.cpp",
        "src/mainwindow.h",
        "docs/maintenance.md",
        "dir4/sub3/file104.txt",
        "dir44/sub4/file4.txt",
        "dir4/file.txt",
        "file.txt",
        "tests/file_test.cpp",
        "src/views/FileListView.cpp",
        "-dash.txt",
        "feature flags.txt",
        "Caf\u00e9.md",
        "assets/\u00c9t\u00e9.png",
        "a/b/c/d/e/f/deep.txt",
        "new\nline.txt",
    };
    QList<VLGitTreeEntry> entries;
    QStringList names;
    for (const QString& path : paths) {
        entries.append(VLGitTreeEntry({}, path, QString(40, QLatin1Char('a')), VLGitFileMode::RegularFile,
                                      VLGitObjectType::Blob));
        // One name for each entry, at the same index.
        names.append(entries.last().fileName());
    }
    // A folder of the listing never shows, though its name matches.
    entries.append(VLGitTreeEntry({}, "src", QString(40, QLatin1Char('b')), VLGitFileMode::Directory,
                                  VLGitObjectType::Tree));
    // Added by hand to keep the two lists equally long; the text "src" below would find this
    // folder if folders were not left out.
    names.append("src");

    // Each row holds a typed text and the complete result, so a file missing from a row must not
    // match. For "f", "a/b/c/d/e/f/deep.txt" comes last because its only f is in a folder, not in
    // the name "deep.txt".
    const struct {
        QString text;
        QStringList paths;
    } cases[] = {
        {"f",
         {"dir4/file.txt", "file.txt", "dir44/sub4/file4.txt", "dir4/sub3/file104.txt", "tests/file_test.cpp",
          "src/views/FileListView.cpp", "feature flags.txt", "Caf\u00e9.md", "a/b/c/d/e/f/deep.txt"}},
        {"file",
         {"dir4/file.txt", "file.txt", "dir44/sub4/file4.txt", "dir4/sub3/file104.txt", "tests/file_test.cpp",
          "src/views/FileListView.cpp"}},
        {"fl",
         {"src/views/FileListView.cpp", "feature flags.txt", "dir4/file.txt", "file.txt",
          "dir44/sub4/file4.txt", "dir4/sub3/file104.txt", "tests/file_test.cpp"}},
        {"main", {"src/main.cpp", "src/mainwindow.h", "src/MainWindow.cpp", "docs/maintenance.md"}},
        {"mw", {"src/MainWindow.cpp", "src/mainwindow.h"}},
        {"src", {"src/main.cpp", "src/mainwindow.h", "src/MainWindow.cpp", "src/views/FileListView.cpp"}},
        {"dir4/", {"dir4/file.txt", "dir4/sub3/file104.txt", "dir44/sub4/file4.txt"}},
        {"txt",
         {"dir4/file.txt", "file.txt", "a/b/c/d/e/f/deep.txt", "dir44/sub4/file4.txt", "-dash.txt",
          "dir4/sub3/file104.txt", "new\nline.txt", "feature flags.txt"}},
        {"d",
         {"a/b/c/d/e/f/deep.txt", "-dash.txt", "dir4/file.txt", "dir44/sub4/file4.txt",
          "dir4/sub3/file104.txt", "README.md", "src/MainWindow.cpp", "src/mainwindow.h", "Caf\u00e9.md",
          "docs/maintenance.md"}},
        // An accent counts for nothing, as case does not: "é" finds every "e".
        {"\u00e9",
         {"assets/\u00c9t\u00e9.png", "new\nline.txt", "README.md", "feature flags.txt",
          "a/b/c/d/e/f/deep.txt", "src/views/FileListView.cpp", "tests/file_test.cpp",
          "dir4/sub3/file104.txt", "dir44/sub4/file4.txt", "dir4/file.txt", "file.txt", "docs/maintenance.md",
          "Caf\u00e9.md"}},
        {"README", {"README.md"}},
        {"cpp", {"src/main.cpp", "tests/file_test.cpp", "src/MainWindow.cpp", "src/views/FileListView.cpp"}},
        {"zzz", {}},
    };
    for (const auto& item : cases) {
        QStringList ranked;
        // The rows are read back through their represented object. The any_cast must name the
        // stored type exactly, const included, or it throws.
        for (const auto& row :
             VLQuickActionTreeEntryItemLoader::makeItems(entries, names, item.text, "abc", nullptr, false))
            ranked << std::any_cast<std::shared_ptr<const VLGitTreeEntry>>(
                          std::static_pointer_cast<VLQuickActionObjectItem>(row)->representedObject())
                          ->filePath();
        // Compares content and order together. On a failure the message prints the text and the
        // paths found, quoted and separated by commas as in the table above.
        EXPECT_EQ(ranked, item.paths)
            << item.text.toStdString() << ": \"" << ranked.join("\", \"").toStdString() << '"';
    }
}
