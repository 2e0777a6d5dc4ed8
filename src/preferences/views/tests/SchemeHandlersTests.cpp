/*
 * Checks the pop-ups that choose an application for a URL scheme, against the real xdg-mime. The
 * fixture points the XDG variables at a temporary folder and writes a few desktop entries there,
 * so the expected lists follow from SetUp() alone. The tests put the preferences pane in a window,
 * show it and pump the main queue until a pop-up holds what is expected, instead of reading it at
 * once. Choices are confirmed by asking xdg-mime itself, and hiding and showing the window makes
 * the pane read the desktop's state again.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLUserPreferencesIntegrationViewController.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QVBoxLayout>

namespace {

// Desktop entries of the test's own data folders, with the desktop's choices in its own config
// folder, so that xdg-mime reads and writes only those.
class SchemeHandlersTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The old values are kept before the lines below overwrite them, since the environment
        // belongs to the whole process and later tests share it.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_DATA_DIRS"})
            m_previous.append({name, qgetenv(name)});
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("data"))));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder.filePath(QStringLiteral("config"))));
        qputenv("XDG_DATA_DIRS", QFile::encodeName(m_folder.filePath(QStringLiteral("system"))));
        // entry() makes the data folders as it goes, but not this one, where xdg-mime writes a
        // chosen default.
        QDir().mkpath(m_folder.filePath(QStringLiteral("config")));
        // Two entries claim sourcetree, so its pop-up gets two items. The editor claims no scheme
        // and must appear in neither list, and the vendor's entry lies in the system folder, so
        // finding it shows that XDG_DATA_DIRS is searched too.
        entry("data", "velto.desktop", "Velto", "x-scheme-handler/gitvelto;x-scheme-handler/sourcetree;");
        entry("data", "other-client.desktop", "Another Client: ünï", "x-scheme-handler/sourcetree;");
        entry("data", "editor.desktop", "Editor", "text/plain;");
        entry("system", "vendor-client.desktop", "Client of a Vendor", "x-scheme-handler/x-github-client;");
    }
    void TearDown() override
    {
        // The window and its pane go first, while the variables still name the test's folders.
        window.reset();
        for (const auto& [name, value] : m_previous)
            qputenv(name, value);
        ModelFixture::TearDown();
    }
    void entry(const char* folder, const char* file, const char* name, const char* mimeTypes) const
    {
        const QString path = m_folder.filePath(QStringLiteral("%1/applications/%2").arg(folder, file));
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The file is flushed and closed when this object goes at the end of the method, so a
        // caller can start xdg-mime right after.
        QFile desktop(path);
        desktop.open(QIODevice::WriteOnly);
        // arg() replaces numbered places only, so the "%u" of the Exec line is written as it
        // stands.
        desktop.write(
            QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true %u\nMimeType=%2\n")
                .arg(QString::fromUtf8(name), QString::fromLatin1(mimeTypes))
                .toUtf8());
    }
    // Blocks until xdg-mime ends and gives the desktop file's name without the line break, or an
    // empty string when no default is printed.
    static QString queryDefault(const QString& scheme)
    {
        QProcess process;
        process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                   QStringLiteral("x-scheme-handler/") + scheme});
        process.waitForFinished();
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
    // Needs a window that already holds a pop-up of this object name.
    QStringList texts(const char* name) const
    {
        auto* popUp = window->findChild<QComboBox*>(QString::fromLatin1(name));
        QStringList all;
        for (int index = 0; index < popUp->count(); ++index)
            all.append(popUp->itemText(index));
        return all;
    }

    // Held by the fixture and not by the test body, so that it also goes in TearDown() when an
    // ASSERT leaves the test early.
    std::unique_ptr<QWidget> window;

private:
    QTemporaryDir m_folder;
    QList<std::pair<const char*, QByteArray>> m_previous;
};

} // namespace

TEST_F(SchemeHandlersTest, listsTheEntriesOfEachSchemeAndMakesTheChosenOneTheDefault)
{
    window = std::make_unique<QWidget>();
    auto* pane = new VLUserPreferencesIntegrationViewController(window.get());
    (new QVBoxLayout(window.get()))->addWidget(pane->view());
    window->show();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return texts("sourceTreeSchemeHandlerPopUp").size() == 2; }));
    // "Another Client" comes first although SetUp() wrote it after "Velto", and its non-ASCII
    // letters must survive the reading.
    EXPECT_EQ(texts("sourceTreeSchemeHandlerPopUp"), QStringList({"Another Client: ünï", "Velto"}));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return texts("gitHubSchemeHandlerPopUp").size() == 1; }, 30000))
        << texts("gitHubSchemeHandlerPopUp").join('|').toStdString();
    EXPECT_EQ(texts("gitHubSchemeHandlerPopUp"), QStringList({"Client of a Vendor"}));

    auto* popUp = window->findChild<QComboBox*>(QStringLiteral("sourceTreeSchemeHandlerPopUp"));
    // setCurrentIndex() does not emit activated(), which QComboBox keeps for a user's choice, so
    // the next line emits it by hand.
    popUp->setCurrentIndex(1);
    popUp->activated(1);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return queryDefault(QStringLiteral("sourcetree")) == "velto.desktop"; }));
    popUp->setCurrentIndex(0);
    popUp->activated(0);
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return queryDefault(QStringLiteral("sourcetree")) == "other-client.desktop"; }));

    // Shown again, the pop-up follows the desktop's choice made elsewhere.
    QProcess::execute(QStringLiteral("xdg-mime"), {QStringLiteral("default"), QStringLiteral("velto.desktop"),
                                                   QStringLiteral("x-scheme-handler/sourcetree")});
    window->hide();
    window->show();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popUp->currentText() == "Velto"; }));
}

TEST_F(SchemeHandlersTest, aSchemeNoApplicationHandlesReadsAsNoChoice)
{
    window = std::make_unique<QWidget>();
    auto* pane = new VLUserPreferencesIntegrationViewController(window.get());
    (new QVBoxLayout(window.get()))->addWidget(pane->view());
    window->show();
    auto* popUp = window->findChild<QComboBox*>(QStringLiteral("gitHubSchemeHandlerPopUp"));
    // Waiting for the filled, enabled pop-up first makes the later count of 0 a real change and
    // not the state before the first load.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popUp->count() == 1 && popUp->isEnabled(); }, 30000));
    QFile::remove(QDir(qEnvironmentVariable("XDG_DATA_DIRS")).filePath("applications/vendor-client.desktop"));
    window->hide();
    window->show();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popUp->count() == 0; }, 30000));
    EXPECT_FALSE(popUp->isEnabled());
    EXPECT_EQ(popUp->placeholderText(), "No application installed");
    // The other scheme still has its two applications, so one empty list must not disable both
    // pop-ups.
    auto* other = window->findChild<QComboBox*>(QStringLiteral("sourceTreeSchemeHandlerPopUp"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return other->count() == 2; }));
    EXPECT_TRUE(other->isEnabled());
}
