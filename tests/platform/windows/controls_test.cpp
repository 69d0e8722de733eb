/*
 * Tests the Qt controls. `FileList` shows the files of the current directory that match
 * semicolon-separated patterns, sorted by name. Selecting a file emits `clicked`; a refresh, or
 * focus alone, does not. `TextBox` reports each key while still acting on it, and `KeyPreview`
 * lets a window see each key before the focused control does.
 */
#include "platform/windows/controls.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Fills a temporary directory and makes it the current directory, because `FileList` lists the
// current directory.
class FileListTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Besides matching files, this adds names that must be left out: a different extension, a
        // bare "mix", and an extra suffix after ".ele".
        for (const char* name : {"Water.mix", "13_Al.ele", "B.MIX", "notes.txt", "mix", "a.ele.bak"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // A directory whose name matches the pattern, which must still not be listed.
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.ele")));
        // Saved so that `TearDown` can restore the working directory for later tests.
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(FileListTest, ListsTheMatchingFilesOfTheCurrentDirectoryByName) {
    platform::FileList list;
    list.set_pattern(QStringLiteral("*.ele;*.mix"));
    // "B.MIX" matching "*.mix" shows that matching ignores case. The folder and the non-matching
    // names are absent.
    EXPECT_EQ(list.names(), (QStringList{"13_Al.ele", "B.MIX", "Water.mix"}));
    // `file_name` is empty while nothing is selected.
    EXPECT_EQ(list.file_name(), QString());
}

TEST_F(FileListTest, SelectingReportsAClickAndRefreshKeepsTheSelection) {
    platform::FileList list;
    list.set_pattern(QStringLiteral("*.ele;*.mix"));
    // The spy only counts signals sent after it is created.
    QSignalSpy clicked(&list, &platform::FileList::clicked);
    list.select(QStringLiteral("Water.mix"));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list.file_name(), QStringLiteral("Water.mix"));

    QFile added(dir.filePath(QStringLiteral("0_First.ele")));
    ASSERT_TRUE(added.open(QIODevice::WriteOnly));
    // The new file sorts first after a refresh, and the selection stays on "Water.mix" by name.
    list.refresh();
    EXPECT_EQ(list.names().front(), QStringLiteral("0_First.ele"));
    EXPECT_EQ(list.file_name(), QStringLiteral("Water.mix"));
    EXPECT_EQ(clicked.count(), 1);  // a refresh is no click
}

// Showing the window and making it active is needed for `setFocus` to take effect.
TEST_F(FileListTest, FocusWithoutSelectionIsNoClick) {
    QWidget window;
    platform::FileList list(&window);
    list.set_pattern(QStringLiteral("*.ele;*.mix"));
    window.show();
    QApplication::setActiveWindow(&window);
    QSignalSpy clicked(&list, &platform::FileList::clicked);
    list.setFocus();  // makes the first row current, selecting nothing
    QApplication::processEvents();
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(list.file_name(), QString());
}

// Four keys are sent: '1', '.', '5' and Return. The box's text shows it still handled them, and
// the fourth signal carries the Return key code.
TEST(TextBoxTest, ReportsKeysAndStillTakesThem) {
    platform::TextBox box;
    QSignalSpy keys(&box, &platform::TextBox::key_down);
    QTest::keyClicks(&box, QStringLiteral("1.5"));
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.text(), QStringLiteral("1.5"));
    ASSERT_EQ(keys.count(), 4);
    EXPECT_EQ(keys.at(3).at(0).toInt(), static_cast<int>(Qt::Key_Return));
}

// Two keys are sent to the box. The window gets both, even Right, which the box does not act on,
// and it sees each one only once.
TEST(KeyPreviewTest, TheWindowSeesEachKeyOnceBeforeTheControl) {
    QWidget window;
    platform::TextBox box(&window);
    platform::KeyPreview preview(&window);
    window.show();
    box.setFocus();
    QApplication::setActiveWindow(&window);
    QSignalSpy window_keys(&preview, &platform::KeyPreview::key_down);
    QSignalSpy box_keys(&box, &platform::TextBox::key_down);
    QTest::keyClick(&box, Qt::Key_Right);  // the line edit ignores it at the end of its text
    QTest::keyClick(&box, Qt::Key_A);
    ASSERT_EQ(window_keys.count(), 2);
    EXPECT_EQ(window_keys.at(0).at(0).toInt(), static_cast<int>(Qt::Key_Right));
    EXPECT_EQ(box_keys.count(), 2);
    EXPECT_EQ(box.text(), QStringLiteral("a"));
}

}  // namespace
