// The front-end's windows in English and back in Japanese: main window, phantom settings, schematic, source
// viewer, run start, result viewer with its figures and description, and spectra view.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QString>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "frontend/figures_panel.h"
#include "frontend/form1.h"
#include "frontend/form2.h"
#include "frontend/form3.h"
#include "frontend/form4.h"
#include "frontend/form5.h"
#include "frontend/form6.h"
#include "frontend/form7.h"
#include "frontend/result_description.h"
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
    // and the messages for a phantom without thickness, a program that cannot be found, a missing source
    // text, a run without a name or with no histories and a viewer's "OK" without a file.
    std::vector<QString> TextsIn(Language language) {
        platform::use_language(language, "shadowbench");
        auto module = std::make_unique<frontend::Module1>();
        frontend::Form2 main_window(*module);
        main_window.show();
        main_window.Command2_Click();
        frontend::Form3& phantom = main_window.form3();
        Press(phantom.Command3);
        main_window.Command5_Click();
        main_window.Command3_Click();
        main_window.Command4_Click();
        frontend::Form5& run_start = main_window.form5();
        frontend::Form1& viewer = main_window.form1();
        std::vector<QString> texts;
        for (const QWidget* window : std::initializer_list<const QWidget*>{
                 &main_window, &phantom, &phantom.form4(), &main_window.form7(), &run_start, &viewer,
                 &viewer.form6()})
            for (const QString& text : platform_test::WindowTexts(*window)) texts.push_back(text);
        for (int column = 0; column < 2; ++column)
            texts.push_back(viewer.Figures->Table->horizontalHeaderItem(column)->text());

        messages_->clear();
        Type(phantom.Text1, QString());
        Press(phantom.Command1);
        std::filesystem::remove(work() / "tubegen");
        Press(main_window.Command1);
        std::filesystem::rename(work() / "voxtrace_nogrid.txt", work() / "moved.txt");
        Press(main_window.form7().Command1);
        std::filesystem::rename(work() / "moved.txt", work() / "voxtrace_nogrid.txt");
        Press(run_start.Command1);
        Type(run_start.Text1, QStringLiteral("run"));
        Type(run_start.Text2, QStringLiteral("0"));
        Press(run_start.Command1);
        viewer.Command14_Click();
        // A result file that ends inside its description.
        std::ofstream(work() / "cut.data", std::ios::binary) << "header\r\n";
        viewer.File1->refresh();
        viewer.File1->select(QStringLiteral("cut.data"));
        for (const QString& message : Messages()) texts.push_back(message);
        return texts;
    }
};

TEST_F(FrontEndLanguages, EnglishLeavesNoJapaneseTextAndJapaneseComesBackAsWritten) {
    const std::vector<QString> japanese = TextsIn(Language::Japanese);
    ASSERT_EQ(Messages().size(), 7u);
    EXPECT_EQ(Messages()[1], QStringLiteral("プログラム tubegen が見つかりません"));
    EXPECT_EQ(Messages()[3], QStringLiteral("保存ファイル名を入力して下さい"));
    EXPECT_EQ(Messages()[5], QStringLiteral("ファイルを選択して下さい"));
    EXPECT_TRUE(Messages()[6].startsWith(QStringLiteral("結果ファイル cut.data の 2 行目を読み込めません。")))
        << Messages()[6].toStdString();
    const std::vector<QString> english = TextsIn(Language::English);
    ASSERT_EQ(english.size(), japanese.size());
    for (const QString& text : english)
        EXPECT_FALSE(platform_test::HoldsJapanese(text)) << text.toStdString();
    EXPECT_EQ(TextsIn(Language::Japanese), japanese);
}

// The main window's language choice, as the user makes it: every window in the other language at once (the
// open ones open again), the programs started afterwards in it, and back to the texts as they were.
TEST_F(FrontEndLanguages, TheMainWindowsChoiceSwitchesEveryWindowAndThePrograms) {
    write_script(work() / "tubegen", "echo \"$SHADOWBENCH_LANG\" >> language.txt");
    Press(form_->Command1);
    Press(form_->Command2);
    ASSERT_TRUE(form_->form3().isVisible());
    const auto texts = [&] {
        std::vector<QString> all;
        for (const QWidget* window : std::initializer_list<const QWidget*>{
                 form_.get(), &form_->form3(), &form_->form1(), &form_->form5(), &form_->form7()})
            for (const QString& text : platform_test::WindowTexts(*window)) all.push_back(text);
        return all;
    };
    const std::vector<QString> japanese = texts();
    EXPECT_EQ(form_->Combo1->currentText(), QStringLiteral("日本語"));
    EXPECT_EQ(form_->Command1->text(), QStringLiteral("照射条件の設定"));

    // The arrow keys choose as the mouse does in the list.
    form_->Combo1->setFocus();
    QTest::keyClick(form_->Combo1, Qt::Key_Down);
    EXPECT_EQ(form_->Combo1->currentText(), QStringLiteral("English"));
    EXPECT_EQ(form_->Command1->text(), QStringLiteral("Exposure conditions"));
    EXPECT_TRUE(form_->form3().isVisible()) << "the open window opened again";
    for (const QString& text : texts())
        EXPECT_FALSE(platform_test::HoldsJapanese(text)) << text.toStdString();
    EXPECT_TRUE(form_->Command2->isEnabled()) << "the steps done so far stay done";
    Press(form_->Command1);

    QTest::keyClick(form_->Combo1, Qt::Key_Up);
    EXPECT_EQ(texts(), japanese);
    Press(form_->Command1);
    // The first start unlocked the steps in the language the test began with.
    const std::vector<std::string> started = wait_for_lines(work() / "language.txt", 3, 10);
    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[1], "en");
    EXPECT_EQ(started[2], "ja");
    EXPECT_TRUE(Messages().empty());
}

// A result's description as the spectrum generator and the engine write it (with the other waveforms' names
// and a filter of its own): shown in English with its values, names and padding, in Japanese as it stands in
// the file.
TEST_F(FrontEndLanguages, TheResultDescriptionIsShownInEnglishAndAsWrittenInJapanese) {
    const std::pair<QString, QString> lines[] = {
        {QStringLiteral("三相12ピーク        "), QStringLiteral("3-phase 12-pulse        ")},
        {QStringLiteral("単相全波"), QStringLiteral("1-phase full-wave")},
        {QStringLiteral("定電圧              "), QStringLiteral("Constant potential              ")},
        {QStringLiteral(" 管電圧 = 100 kV    "), QStringLiteral(" Tube voltage = 100 kV    ")},
        {QStringLiteral(" ターゲット角度 = 12度  "), QStringLiteral(" Target angle = 12°  ")},
        {QStringLiteral(" 固有ろ過 = 2.5 mmAl"), QStringLiteral(" Inherent filter = 2.5 mmAl")},
        {QStringLiteral(" 付加フィルタ Cu = 0.1 mm"), QStringLiteral(" Added filter Cu = 0.1 mm")},
        {QStringLiteral(" 任意フィルタ(1) = Gd : 0.05 mm"),
         QStringLiteral(" Free filter (1) = Gd : 0.05 mm")},
        {QStringLiteral("Bone-Lung Phantom   "), QStringLiteral("Bone-Lung Phantom   ")},
        {QStringLiteral(" ファントム厚 =  20.0 cm"), QStringLiteral(" Thickness =  20.0 cm")},
        {QStringLiteral(" 照射野サイズ =  34.0 cm"), QStringLiteral(" Field size =  34.0 cm")},
        {QStringLiteral(" グリッド (有)"), QStringLiteral(" Grid (yes)")},
        {QStringLiteral(" グリッド (無)"), QStringLiteral(" Grid (no)")},
    };
    platform::use_language(Language::English, "shadowbench");
    for (const auto& [japanese, english] : lines)
        EXPECT_EQ(frontend::DescriptionLineShown(japanese), english);
    platform::use_language(Language::Japanese, "shadowbench");
    for (const auto& [japanese, english] : lines)
        EXPECT_EQ(frontend::DescriptionLineShown(japanese), japanese);
}

}  // namespace
}  // namespace frontend_test
