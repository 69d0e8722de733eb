// The spectrum generator's windows in English and back in Japanese.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <vector>

#include "platform/text/language.h"
#include "platform/windows/controls.h"
#include "platform/windows/translation.h"
#include "spectrum_window_fixture.h"
#include "tubegen/form1.h"
#include "window_texts.h"

namespace tubegen_gui {
namespace {

using platform::Language;

class SpectrumWindowLanguages : public SpectrumWindowTest {
  protected:
    void TearDown() override {
        platform::use_language(Language::Japanese, "tubegen");
        SpectrumWindowTest::TearDown();
    }

    // Every text of both windows made afresh in `language`, as the program makes them after choosing it:
    // the spectrum window with the read-out caption of each display form, the picker, the picker's two
    // refusals and two of the spectrum model's (a negative thickness, a match without a measured layer).
    std::vector<QString> TextsIn(Language language) {
        platform::use_language(language, "tubegen");
        tubegen::Module1 module;
        tubegen::Form2 window(module);
        window.show();
        std::vector<QString> texts;
        for (QRadioButton* form : {window.Option11, window.Option12, window.Option10}) {
            form->click();
            texts.push_back(window.Label25->text());
        }
        Press(window.Command4);
        tubegen::Form1& picker = *window.picker();
        messages_->clear();
        Press(picker.Command1);
        picker.File1->select(QStringLiteral("13_Al.ele"));
        Press(picker.Command1);
        picker.hide();
        Type(window.Text3, QStringLiteral("-1"));
        Press(window.Command1);
        Type(window.Text3, QStringLiteral("0"));
        Press(window.Command1);
        Press(window.Check2);
        Press(window.Command1);
        for (const QWidget* shown : {static_cast<QWidget*>(&window), static_cast<QWidget*>(&picker)})
            for (const QString& text : platform_test::WindowTexts(*shown)) texts.push_back(text);
        for (const QString& message : messages_->texts()) texts.push_back(message);
        return texts;
    }
};

TEST_F(SpectrumWindowLanguages, EnglishLeavesNoJapaneseTextAndJapaneseComesBackAsWritten) {
    const std::vector<QString> japanese = TextsIn(Language::Japanese);
    const std::vector<QString> english = TextsIn(Language::English);
    ASSERT_EQ(english.size(), japanese.size());
    EXPECT_EQ(japanese.back(), QStringLiteral("実測半価層を入力して下さい"));
    for (const QString& text : english)
        EXPECT_FALSE(platform_test::HoldsJapanese(text)) << text.toStdString();
    EXPECT_EQ(TextsIn(Language::Japanese), japanese);
}

}  // namespace
}  // namespace tubegen_gui
