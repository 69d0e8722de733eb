// The front-end's main window, phantom settings, schematic and source viewer in English and back in Japanese.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <filesystem>
#include <memory>
#include <vector>

#include "frontend/form3.h"
#include "frontend/form4.h"
#include "frontend/form7.h"
#include "frontend_fixture.h"
#include "platform/text/language.h"
#include "platform/windows/controls.h"
#include "platform/windows/translation.h"
#include "window_texts.h"

namespace frontend_test {
namespace {

using platform::Language;

class FrontEndLanguages : public FrontEndTest {
  protected:
    void TearDown() override {
        platform::use_language(Language::Japanese, "shadowbench");
        FrontEndTest::TearDown();
    }

    // Every text of the windows made afresh in `language`, as the program makes them after choosing it,
    // and the messages for a phantom without thickness, a program that cannot be found and a missing
    // source text.
    std::vector<QString> TextsIn(Language language) {
        platform::use_language(language, "shadowbench");
        auto module = std::make_unique<frontend::Module1>();
        frontend::Form2 main_window(*module);
        main_window.show();
        main_window.Command2_Click();
        frontend::Form3& phantom = main_window.form3();
        Press(phantom.Command3);
        main_window.Command5_Click();
        std::vector<QString> texts;
        for (const QWidget* window : std::initializer_list<const QWidget*>{
                 &main_window, &phantom, &phantom.form4(), &main_window.form7()})
            for (const QString& text : platform_test::WindowTexts(*window)) texts.push_back(text);

        messages_->clear();
        Type(phantom.Text1, QString());
        Press(phantom.Command1);
        std::filesystem::remove(work() / "tubegen");
        Press(main_window.Command1);
        std::filesystem::rename(work() / "voxtrace_nogrid.txt", work() / "moved.txt");
        Press(main_window.form7().Command1);
        std::filesystem::rename(work() / "moved.txt", work() / "voxtrace_nogrid.txt");
        for (const QString& message : Messages()) texts.push_back(message);
        return texts;
    }
};

TEST_F(FrontEndLanguages, EnglishLeavesNoJapaneseTextAndJapaneseComesBackAsWritten) {
    const std::vector<QString> japanese = TextsIn(Language::Japanese);
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages()[1], QStringLiteral("プログラム tubegen が見つかりません"));
    const std::vector<QString> english = TextsIn(Language::English);
    ASSERT_EQ(english.size(), japanese.size());
    for (const QString& text : english)
        EXPECT_FALSE(platform_test::HoldsJapanese(text)) << text.toStdString();
    EXPECT_EQ(TextsIn(Language::Japanese), japanese);
}

}  // namespace
}  // namespace frontend_test
