/*
 * Tests the message-box helpers. While a `MessageCapture` exists, boxes are recorded (title, text,
 * icon) instead of shown, and questions return the answer set by the test, false until it is
 * changed. Without a capture, a real modal `QMessageBox` opens and blocks. Those tests therefore
 * queue a zero-delay timer that runs inside the box's event loop, reads its properties and closes
 * it. The title always comes from the application name.
 */
#include "platform/windows/message_box.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

// Gives every box a known title to check against.
class MessageBoxTest : public testing::Test {
  protected:
    void SetUp() override { QCoreApplication::setApplicationName(QStringLiteral("tubegen")); }
};

// No timer is queued, so the test would block if the box were really shown.
TEST_F(MessageBoxTest, CaptureRecordsTheBoxInsteadOfShowingIt) {
    platform::MessageCapture capture;
    platform::warning_box(nullptr, QStringLiteral("実測半価層を入力して下さい"));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].title, QStringLiteral("tubegen"));
    EXPECT_EQ(capture.messages()[0].text, QStringLiteral("実測半価層を入力して下さい"));
    EXPECT_EQ(capture.messages()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(MessageBoxTest, WarningIsModalWithWarningIconOkAndTheProgramsTitle) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    int buttons = 0;
    bool modal = false;
    // The lambda runs once the box's own event loop is running and the box is the active modal
    // widget.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        modal = box->isModal();
        icon = box->icon();
        title = box->windowTitle();
        text = box->text();
        buttons = static_cast<int>(box->buttons().size());
        // Clicking OK ends the box so that `warning_box` returns.
        box->button(QMessageBox::Ok)->click();
    });
    platform::warning_box(nullptr, QStringLiteral("フィルター材質が未選択です。"));
    EXPECT_TRUE(modal);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(title, QStringLiteral("tubegen"));
    EXPECT_EQ(text, QStringLiteral("フィルター材質が未選択です。"));
    EXPECT_EQ(buttons, 1);
}

TEST_F(MessageBoxTest, QuestionOffersHaiAndIieAndOnlyHaiSaysYes) {
    // Answered by each button, and by Escape, which must not count as a yes.
    enum class Answer { Hai, Iie, Escape };
    // Each pass opens a new box and answers it a different way.
    for (Answer answer : {Answer::Hai, Answer::Iie, Answer::Escape}) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QStringList captions;
        QString default_caption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            title = box->windowTitle();
            for (QAbstractButton* b : box->buttons()) captions << b->text();
            // An empty caption means the box has no default button.
            default_caption = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (answer == Answer::Escape) {
                // `reject` stands in for Escape and must not count as a yes.
                box->reject();
                return;
            }
            const QString wanted = answer == Answer::Hai ? QStringLiteral("はい") : QStringLiteral("いいえ");
            for (QAbstractButton* b : box->buttons())
                if (b->text() == wanted) b->click();
        });
        // Returns true only when the はい button was clicked.
        const bool yes = platform::question_box(nullptr, QStringLiteral("上書きしますか？"));
        EXPECT_EQ(yes, answer == Answer::Hai);
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_EQ(title, QStringLiteral("tubegen"));
        // Sorted because the order of the box's buttons is not fixed.
        captions.sort();
        EXPECT_EQ(captions, (QStringList{QStringLiteral("いいえ"), QStringLiteral("はい")}));
        // The default button is いいえ, so pressing Enter does not say yes.
        EXPECT_EQ(default_caption, QStringLiteral("いいえ"));
    }
}

TEST_F(MessageBoxTest, CaptureAnswersQuestionsAsTheTestSets) {
    platform::MessageCapture capture;
    // With no answer set, a question returns false.
    EXPECT_FALSE(platform::question_box(nullptr, QStringLiteral("上書きしますか？")));
    capture.set_answer(true);
    EXPECT_TRUE(platform::question_box(nullptr, QStringLiteral("上書きしますか？")));
    // Both questions are recorded, so the list grows with each box.
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[1].icon, platform::MessageIcon::Question);
}

// The failure is recorded as a Critical box, and the window it names is hidden afterwards.
TEST_F(MessageBoxTest, FailureIsReportedThenTheProgramEnds) {
    platform::MessageCapture capture;
    QWidget window;
    window.show();
    platform::fail_and_end(&window, QStringLiteral("Mus-shadowbench.dat: no such file"));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_EQ(capture.messages()[0].icon, platform::MessageIcon::Critical);
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
