/*
 * Checks when a Trash entry may be taken out after its file was brought back to the original path.
 * The fixture points XDG_DATA_HOME at a temporary folder, so the home Trash lies inside it. Each
 * table case trashes a file or link, sets up a situation and reports the entry's path; the shared
 * test body then calls removeCopyFromTrash and looks at the entry and its info file. A separate
 * test covers an entry that is already gone.
 */
#include "FileTrash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A home Trash of its own, and a file moved into it, then brought back to where it was.
class FileTrashPutBack : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        m_previousDataHome = qgetenv("XDG_DATA_HOME");
        // Must be set before anything is trashed, or the files would go to the Trash of the user
        // running the tests.
        qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
        QDir(folder.path()).mkdir(QStringLiteral("work"));
    }
    void TearDown() override
    {
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing, so each is restored as it was.
        if (m_previousDataHome.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", m_previousDataHome);
    }
    QByteArray path(const char* relative) const { return QFile::encodeName(folder.path()) + '/' + relative; }
    static void write(const QByteArray& path, const QByteArray& contents)
    {
        QFile file(QFile::decodeName(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    }
    static bool exists(const QByteArray& path)
    {
        // QFile::exists follows links and is false for one whose target is missing, as with the
        // link case below; isSymLink looks at the link itself.
        return QFile::exists(QFile::decodeName(path)) || QFileInfo(QFile::decodeName(path)).isSymLink();
    }

    QTemporaryDir folder;

private:
    QByteArray m_previousDataHome;
};

// One situation before the put-back. The function hands the entry's path back through the last
// argument, and the flag is both the expected return value and whether the entry disappears.
struct PutBackCase {
    const char* name;
    // Makes `original` and moves it to the Trash, then does what happened before the put-back.
    std::function<void(FileTrashPutBack&, const QByteArray& original, QByteArray* trashed)> run;
    bool takesEntryOut;
};

// A class of its own, so that the plain TEST_F below can use the fixture without a parameter.
class FileTrashPutBackCases : public FileTrashPutBack, public ::testing::WithParamInterface<PutBackCase> {};

// Leaves equal contents at the original path and in the Trash. The check between the two steps
// shows that the file was moved and not copied.
void trashAndBringBack(const QByteArray& original, const QByteArray& contents, QByteArray* trashed)
{
    FileTrashPutBack::write(original, contents);
    ASSERT_TRUE(FileTrash::moveToTrash(original, trashed));
    ASSERT_FALSE(QFile::exists(QFile::decodeName(original)));
    FileTrashPutBack::write(original, contents);
}

const PutBackCase putBackCases[] = {
    {"TheSameFileBack",
     [](FileTrashPutBack&, const QByteArray& original, QByteArray* trashed) {
         trashAndBringBack(original, "notes\n", trashed);
     },
     true},
    {"ALinkBackWithTheSameTarget",
     [](FileTrashPutBack&, const QByteArray& original, QByteArray* trashed) {
         // The target does not exist, so only the link itself can be trashed and compared.
         ASSERT_EQ(::symlink("elsewhere", original.constData()), 0);
         ASSERT_TRUE(FileTrash::moveToTrash(original, trashed));
         ASSERT_EQ(::symlink("elsewhere", original.constData()), 0);
     },
     true},
    {"AnotherFileAtThePath",
     [](FileTrashPutBack&, const QByteArray& original, QByteArray* trashed) {
         trashAndBringBack(original, "notes\n", trashed);
         // The entry is now the only copy of the first contents and has to stay.
         FileTrashPutBack::write(original, "other notes\n");
     },
     false},
    {"NothingAtThePath",
     [](FileTrashPutBack&, const QByteArray& original, QByteArray* trashed) {
         trashAndBringBack(original, "notes\n", trashed);
         // With nothing at the path, the entry is again the last copy.
         QFile::remove(QFile::decodeName(original));
     },
     false},
    // The Trash emptied, then a file of that name from another folder trashed: its entry reuses
    // the name, with the same bytes, and is that other file's.
    {"TheEntryGivenToAnotherFoldersFile",
     [](FileTrashPutBack& t, const QByteArray& original, QByteArray* trashed) {
         trashAndBringBack(original, "notes\n", trashed);
         // File and info are both removed, which frees the name "notes.txt" for the next file
         // trashed.
         ASSERT_TRUE(QFile::remove(QFile::decodeName(*trashed)));
         ASSERT_TRUE(QFile::remove(QFile::decodeName(t.path("Trash/info/notes.txt.trashinfo"))));
         QDir(t.folder.path()).mkdir(QStringLiteral("other"));
         const QByteArray other = t.path("other/notes.txt");
         FileTrashPutBack::write(other, "notes\n");
         QByteArray otherTrashed;
         ASSERT_TRUE(FileTrash::moveToTrash(other, &otherTrashed));
         // Without the same entry path the case would not test reuse. What still tells the two
         // apart is the folder they came from.
         ASSERT_EQ(otherTrashed, *trashed);
     },
     false},
};

} // namespace

TEST_P(FileTrashPutBackCases, takesTheEntryOutOnlyWhileItIsACopyOfTheFileBack)
{
    const QByteArray original = path("work/notes.txt");
    QByteArray trashed;
    GetParam().run(*this, original, &trashed);
    // An ASSERT inside the case's function only returns from that function; this stops the test
    // when the set-up failed.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(trashed, path("Trash/files/notes.txt"));
    const QByteArray info = path("Trash/info/notes.txt.trashinfo");

    // The file and its info must go together or stay together, hence one flag for all three
    // checks.
    EXPECT_EQ(FileTrash::removeCopyFromTrash(trashed, original), GetParam().takesEntryOut);
    EXPECT_EQ(exists(trashed), !GetParam().takesEntryOut);
    EXPECT_EQ(exists(info), !GetParam().takesEntryOut);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileTrashPutBackCases, ::testing::ValuesIn(putBackCases),
                         [](const ::testing::TestParamInfo<PutBackCase>& info) {
                             // Becomes part of the test's name, where GoogleTest allows only
                             // letters, digits and underscores: case names have no spaces.
                             return std::string(info.param.name);
                         });

// An entry emptied from the Trash meanwhile is nothing to take out, and no error.
TEST_F(FileTrashPutBack, anEmptiedEntryIsLeftAsItIs)
{
    const QByteArray original = path("work/notes.txt");
    QByteArray trashed;
    trashAndBringBack(original, "notes\n", &trashed);
    ASSERT_TRUE(QFile::remove(QFile::decodeName(trashed)));
    ASSERT_TRUE(QFile::remove(QFile::decodeName(path("Trash/info/notes.txt.trashinfo"))));
    // False means nothing was taken out; the file at the original path must be untouched as well.
    EXPECT_FALSE(FileTrash::removeCopyFromTrash(trashed, original));
    EXPECT_TRUE(exists(original));
}
