// The run start: "Go" writes "Phantom.dat" byte for byte and starts the chosen engine's build of the grid
// setting; the history count is refused unless the engine runs it.
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>

#include "frontend/form3.h"
#include "frontend/form5.h"
#include "frontend_fixture.h"
#include "platform/windows/controls.h"

namespace frontend_test {
namespace {

// Warning for a history count that is not a whole number of at least 1.
const QString kHistoriesMessage =
    QStringLiteral("入射光子数は 1 以上の整数で入力して下さい\n（例 1000000 または 1E+06）");

// Fixture that opens the run start through an accepted phantom in each test. SetUp waits for the
// one program Command1 starts, then deletes its record, so Started and NothingStarted later see
// only the test's own runs.
class RunStart : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        Press(form_->Command1);
        Started(1);
        std::filesystem::remove(work() / "started.txt");
        Press(form_->Command2);
    }
    frontend::Form5& f() { return form_->form5(); }
    // Types a name and a history count (100000000 unless given) and presses "Go".
    void Go(const QString& name, const QString& histories = QStringLiteral("100000000")) {
        Type(f().Text1, name);
        Type(f().Text2, histories);
        Press(f().Command1);
    }
};

TEST_F(RunStart, RefusesAnEmptyNameAndLeavesPhantomDatUntouched) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    ASSERT_EQ(f().windowTitle(), "Monte Carlo simulation");
    std::ofstream(work() / "Phantom.dat", std::ios::binary) << "earlier";
    Go(QString());
    EXPECT_EQ(Messages(), std::vector<QString>{QStringLiteral("保存ファイル名を入力して下さい")});
    EXPECT_EQ(PhantomDat(), "earlier");
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(NothingStarted());
}

struct GoCase {
    const char* what;
    int phantom;
    const char* thickness;
    int field_option;
    bool grid;
    const char* histories;
    const char* name;
    const char* phantom_dat;
    // program is the build expected to start. Its name follows the engine and the grid flag:
    // voxtrace_ or voxtrace_parallel_, then grid or nogrid.
    bool reference;  // the reference engine chosen; the parallel one is the default
    const char* program;
};

class RunStartGo : public RunStart, public testing::WithParamInterface<GoCase> {};

TEST_P(RunStartGo, WritesTheSixLinesAndStartsTheMatchingBuild) {
    const GoCase& c = GetParam();
    // Phantom.dat's six CRLF lines: a two-digit phantom type, the thickness with one decimal (5.5
    // gives 05.5), the field, a two-digit grid flag, the histories with three digits (123456789
    // gives 1.23E+08) and the name with ".data" added.
    AcceptPhantom(c.phantom, QString::fromUtf8(c.thickness), c.field_option, c.grid);
    // The parallel engine is preselected in every case, so only cases with reference set press the
    // other option.
    EXPECT_TRUE(f().ParallelOption->isChecked());
    if (c.reference) Press(f().ReferenceOption);
    Go(QString::fromUtf8(c.name), QString::fromUtf8(c.histories));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(PhantomDat(), c.phantom_dat);
    EXPECT_EQ(Started(1), std::vector<std::string>{c.program});
    // Started through the terminal, so its two prompts can be answered, in a window titled with its name.
    EXPECT_EQ(wait_for_lines(work() / "terminal.txt", 1),
              std::vector<std::string>{(work() / c.program).string()});
    EXPECT_EQ(wait_for_lines(work() / "title.txt", 1), std::vector<std::string>{c.program});
    EXPECT_FALSE(f().isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunStartGo,
    testing::Values(
        GoCase{"water_15cm_field20_no_grid", 1, "15", 5, false, "1000000", "name",
               "01\r\n15.0\r\n20.0\r\n00\r\n1.00E+06\r\nname.data\r\n", true, "voxtrace_nogrid"},
        GoCase{"bone_lung_grid_three_digits", 2, "", 4, true, "123456789", "run",
               "02\r\n20.0\r\n34.0\r\n01\r\n1.23E+08\r\nrun.data\r\n", true, "voxtrace_grid"},
        GoCase{"chest_histories_in_exponent_form", 3, "20", 6, false, " 1E+06 ", "chest",
               "03\r\n20.0\r\n36.0\r\n00\r\n1.00E+06\r\nchest.data\r\n", true, "voxtrace_nogrid"},
        GoCase{"parallel_by_default_without_grid", 1, "20", 6, false, "1000000", "par",
               "01\r\n20.0\r\n34.0\r\n00\r\n1.00E+06\r\npar.data\r\n", false, "voxtrace_parallel_nogrid"},
        GoCase{"parallel_chest_with_grid", 3, "20", 6, true, "100000000", "chest_grid",
               "03\r\n20.0\r\n36.0\r\n01\r\n1.00E+08\r\nchest_grid.data\r\n", false,
               "voxtrace_parallel_grid"},
        // The largest thickness the result file shows, and the largest count the engine runs with
        // the spectrum, once rounded to three digits.
        GoCase{"the_largest_thickness_and_count", 1, "999.9", 6, false, "4294967295", "thick",
               "01\r\n999.9\r\n34.0\r\n00\r\n4.29E+09\r\nthick.data\r\n", true, "voxtrace_nogrid"},
        // Two histories give the half-and-half spectrum's bins one photon each.
        GoCase{"the_smallest_count_the_spectrum_runs", 1, "20", 6, false, "2", "few",
               "01\r\n20.0\r\n34.0\r\n00\r\n2.00E+00\r\nfew.data\r\n", false, "voxtrace_parallel_nogrid"},
        GoCase{"the_default_count_and_a_japanese_name", 1, "5.5", 6, true, "100000000", "結果",
               "01\r\n05.5\r\n34.0\r\n01\r\n1.00E+08\r\n\x8C\x8B\x89\xCA.data\r\n", true, "voxtrace_grid"}),
    [](const testing::TestParamInfo<GoCase>& info) { return std::string(info.param.what); });

// Both events are posted before Press, so they wait in the queue until Press's handler lets events
// run. A single started program shows the handler turns away the queued press.
TEST_F(RunStart, ASecondPressWaitingAmongThePendingEventsStartsNoSecondRun) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    Type(f().Text1, QStringLiteral("run"));
    // A quick double click: the second press is queued when the first one's handler lets events run.
    const QPoint at(8, f().Command1->height() / 2);
    QCoreApplication::postEvent(f().Command1,
                                new QMouseEvent(QEvent::MouseButtonPress, at, f().Command1->mapToGlobal(at),
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(f().Command1,
                                new QMouseEvent(QEvent::MouseButtonRelease, at, f().Command1->mapToGlobal(at),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    Press(f().Command1);
    EXPECT_EQ(Started(1), std::vector<std::string>{"voxtrace_parallel_nogrid"});
    // Asks for a second line in started.txt and expects that only the first ever arrives.
    EXPECT_TRUE(wait_for_lines(work() / "started.txt", 2, 1).size() == 1) << "a second engine was started";
    // The button is enabled again after the run starts.
    EXPECT_TRUE(f().Command1->isEnabled());
}

TEST_F(RunStart, RefusesANameTheEngineCouldNotWriteItsResultUnder) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // "../elsewhere" contains a character a file name cannot hold. 26 half-width letters are one
    // over the limit of 25. The emoji is refused as a character.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("../elsewhere"), QStringLiteral("保存ファイル名に使えない文字が含まれています")},
        {QString(26, QChar('a')), QStringLiteral("保存ファイル名が長すぎます（半角25文字、全角12文字まで）")},
        {QStringLiteral("😀"), QStringLiteral("保存ファイル名に使えない文字が含まれています")},
    };
    for (const auto& [name, message] : cases) {
        Go(name);
        EXPECT_EQ(Messages(), std::vector<QString>{message}) << name.toStdString();
        messages_->clear();
    }
    // No Phantom.dat is written for any refused name.
    EXPECT_EQ(PhantomDat(), std::nullopt);
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(NothingStarted());
}

TEST_F(RunStart, DoesNotStartTheEngineWhenPhantomDatCannotBeWritten) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // A directory in Phantom.dat's place makes writing it fail, so the engine must not start.
    std::filesystem::create_directory(work() / "Phantom.dat");
    Go(QStringLiteral("run"));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_TRUE(Messages()[0].startsWith(QStringLiteral("Phantom.dat を書き込めません")))
        << Messages()[0].toStdString();
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(NothingStarted());
}

TEST_F(RunStart, NamesAnEngineThatCannotBeFoundAndStaysOpen) {
    AcceptPhantom(1, QStringLiteral("20"), 6, true);
    // Phantom.dat is written before the engine is looked for, so it exists even though the start
    // fails.
    std::filesystem::remove(work() / "voxtrace_parallel_grid");
    Go(QStringLiteral("run"));
    EXPECT_EQ(Messages(),
              std::vector<QString>{QStringLiteral("プログラム voxtrace_parallel_grid が見つかりません")});
    EXPECT_TRUE(PhantomDat().has_value());
    EXPECT_TRUE(f().isVisible());
}

TEST_F(RunStart, RefusesAHistoryCountBeyondANumber) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // 1e999 overflows a double and gets the same warning as a text that is not a number.
    Go(QStringLiteral("run"), QStringLiteral("1e999"));
    EXPECT_EQ(Messages(), std::vector<QString>{kHistoriesMessage});
    EXPECT_EQ(PhantomDat(), std::nullopt);
}

TEST_F(RunStart, RefusesAHistoryTextThatIsNotWhollyOneNumberOfAtLeastOne) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // The half-and-half spectrum gives each of its two bins half a photon per history, so one history runs
    // nothing and two are the fewest.
    const QString too_few = QStringLiteral(
        "入射光子数が少なすぎます。\nどのエネルギービンにも光子が 1 個も割り当てられません。\n"
        "このスペクトルでは 2.00E+00 以上の数を入力して下さい");
    // Refused as not whole or below 1: thousands separators, letters, trailing words, 1.5, 2.5E+00
    // and a bare exponent. "1" and "1.0" are whole numbers, but too few for the spectrum.
    const std::pair<const char*, QString> cases[] = {
        {"1,000,000", kHistoriesMessage},
        {"abc", kHistoriesMessage},
        {"many", kHistoriesMessage},
        {"", kHistoriesMessage},
        {"1e6 photons", kHistoriesMessage},
        {"0.5", kHistoriesMessage},
        {"1.5", kHistoriesMessage},
        {"2.5E+00", kHistoriesMessage},
        {"0", kHistoriesMessage},
        {"-5", kHistoriesMessage},
        {"1E+", kHistoriesMessage},
        {"1", too_few},
        {"1.0", too_few},
    };
    for (const auto& [text, message] : cases) {
        Go(QStringLiteral("run"), QString::fromUtf8(text));
        EXPECT_EQ(Messages(), std::vector<QString>{message}) << text;
        messages_->clear();
    }
    EXPECT_EQ(PhantomDat(), std::nullopt);
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(NothingStarted());
}

TEST_F(RunStart, ShowsTheCountAsTheEngineWillRunIt) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // The label shows the count rounded to three digits: 1234567 gives 1.23E+06 and 999999 gives
    // 1.00E+06. A text that is not a whole number leaves it empty.
    EXPECT_EQ(f().RunCountLabel->text(), QStringLiteral("実行される数 1.00E+08"));
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "実行される数 1.23E+06"},
        {"999999", "実行される数 1.00E+06"},
        {" 2E+07 ", "実行される数 2.00E+07"},
        {"1.5", ""},
        {"abc", ""},
    };
    for (const auto& [text, shown] : cases) {
        Type(f().Text2, QString::fromUtf8(text));
        EXPECT_EQ(f().RunCountLabel->text(), QString::fromUtf8(shown)) << text;
    }
}

TEST_F(RunStart, TheEngineChosenStaysChosenWhenTheWindowOpensAgain) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // The choice of engine survives "Cancel" and reopening through the main window's Command3.
    Press(f().ReferenceOption);
    Press(f().Command2);
    Press(form_->Command3);
    EXPECT_TRUE(f().ReferenceOption->isChecked());
    Go(QStringLiteral("again"));
    EXPECT_EQ(Started(1), std::vector<std::string>{"voxtrace_nogrid"});
}

TEST_F(RunStart, RefusesACountTheEngineWouldRefuseWithTheSpectrum) {
    // Half the photons in one bin: 2^32 histories would give it 2^31, one more than its count holds.
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    const QString message = QStringLiteral(
        "入射光子数が多すぎます。\n1 エネルギービンあたりの光子数が 2147483647 を超えます。\n"
        "このスペクトルでは 4.29E+09 以下の数を入力して下さい");
    for (const char* text : {"4300000000", "4.3E+09", "1e12"}) {
        Go(QStringLiteral("run"), QString::fromUtf8(text));
        EXPECT_EQ(Messages(), std::vector<QString>{message}) << text;
        messages_->clear();
    }
    EXPECT_EQ(PhantomDat(), std::nullopt);
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(NothingStarted());
}

TEST_F(RunStart, RefusesToStartWithoutASpectrumToRun) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    const std::string good = read_bytes(work() / "B_tubegen.dat");
    // All its photons in bin 9 (4.5 keV), below the engine's first bin.
    std::string below_five_kev = good;
    // Sets one column of the 50 and 100 keV records to zero and one column of the 4.5 keV record
    // to one. The bins are half a keV wide, so 4.5 keV is bin 9 and 20 keV is bin 40.
    for (const char* bin : {"0050.0", "0100.0"}) below_five_kev.replace(below_five_kev.find(bin) + 10, 1, "0");
    below_five_kev.replace(below_five_kev.find("0004.5") + 8, 1, "1");
    const std::pair<std::string, QString> cases[] = {
        {"", QStringLiteral("Ｘ線スペクトルのファイル B_tubegen.dat がありません。\n"
                            "「照射条件の設定」でスペクトルを計算して下さい")},
        // Cut in the record of bin 40, on line 49.
        {good.substr(0, good.find("0020.0")),
         QStringLiteral("Ｘ線スペクトルのファイル B_tubegen.dat の 49 行目を読み込めません。\n"
                        "「照射条件の設定」でスペクトルを計算し直して下さい")},
        {below_five_kev,
         QStringLiteral("Ｘ線スペクトルのファイル B_tubegen.dat には 5 keV 以上の光子がありません。\n"
                        "「照射条件の設定」でスペクトルを計算し直して下さい")},
    };
    for (const auto& [bytes, message] : cases) {
        // Removed first in every case, so the empty-bytes case runs with no spectrum file.
        std::filesystem::remove(work() / "B_tubegen.dat");
        if (!bytes.empty()) std::ofstream(work() / "B_tubegen.dat", std::ios::binary) << bytes;
        Go(QStringLiteral("run"));
        EXPECT_EQ(Messages(), std::vector<QString>{message});
        messages_->clear();
    }
    EXPECT_EQ(PhantomDat(), std::nullopt);
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(NothingStarted());
}

TEST_F(RunStart, AnEarlierResultIsReplacedOnlyWhenTheUserSaysSo) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    std::ofstream(work() / "結果.data", std::ios::binary) << "an earlier run";
    const QString question =
        QStringLiteral("計算結果ファイル 結果.data はすでにあります。\n新しい計算結果で置き換えますか？");

    // The message box's default answer is no, so the existing result stays, Phantom.dat is not
    // written and nothing starts.
    Go(QStringLiteral("結果"));  // answered いいえ
    ASSERT_EQ(messages_->messages().size(), 1u);
    EXPECT_EQ(messages_->messages()[0].text, question);
    EXPECT_EQ(messages_->messages()[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(PhantomDat(), std::nullopt);
    EXPECT_TRUE(f().isVisible());
    EXPECT_TRUE(NothingStarted());
    EXPECT_EQ(read_bytes(work() / "結果.data"), "an earlier run");

    messages_->clear();
    // With "yes" the same question is asked and the run starts.
    messages_->set_answer(true);
    Go(QStringLiteral("結果"));
    EXPECT_EQ(Messages(), std::vector<QString>{question});
    EXPECT_EQ(Started(1), std::vector<std::string>{"voxtrace_parallel_nogrid"});
    EXPECT_TRUE(PhantomDat().has_value());
    EXPECT_FALSE(f().isVisible());
}

TEST_F(RunStart, CancelWritesAndStartsNothing) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // A name is typed so that "Cancel" is shown to write nothing even when "Go" would have run.
    Type(f().Text1, QStringLiteral("run"));
    Press(f().Command2);
    EXPECT_FALSE(f().isVisible());
    EXPECT_EQ(PhantomDat(), std::nullopt);
    EXPECT_TRUE(NothingStarted());
}

// The parallel engine's geometry: shown while it is chosen, with the fixed geometry's values; a geometry
// of the run's own reaches the engine as its options, the fixed one as no options at all.
TEST_F(RunStart, TheParallelEngineTakesTheGeometryTyped) {
    // The geometry frame shows only while the parallel engine is chosen. It starts at SID 10000,
    // air gap 0 and grid focus 0, the fixed geometry.
    AcceptPhantom(1, QStringLiteral("20"), 6, true);
    EXPECT_TRUE(f().GeometryFrame->isVisible());
    EXPECT_EQ(f().SidBox->text(), QStringLiteral("10000"));
    EXPECT_EQ(f().AirGapBox->text(), QStringLiteral("0"));
    EXPECT_EQ(f().GridFocusBox->text(), QStringLiteral("0"));
    Press(f().ReferenceOption);
    EXPECT_FALSE(f().GeometryFrame->isVisible());
    Press(f().ParallelOption);
    EXPECT_TRUE(f().GeometryFrame->isVisible());

    // The engine records its options.
    write_script(work() / "voxtrace_parallel_grid", "echo \"$*\" >> arguments.txt");
    Go(QStringLiteral("fixed"));
    // The fixed geometry passes no options, so the first recorded line is empty.
    EXPECT_EQ(wait_for_lines(work() / "arguments.txt", 1), std::vector<std::string>{""});
    // The run start closes on "Go", so it is opened again before the geometry is typed.
    Press(form_->Command3);
    Type(f().SidBox, QStringLiteral("180"));
    Type(f().AirGapBox, QStringLiteral("20"));
    Type(f().GridFocusBox, QStringLiteral("180"));
    Go(QStringLiteral("own"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(wait_for_lines(work() / "arguments.txt", 2),
              (std::vector<std::string>{"", "--sid 180 --air-gap 20 --grid-focus 180"}));
    // The program's path stays the terminal's last word.
    EXPECT_EQ(wait_for_lines(work() / "terminal.txt", 2).back(),
              (work() / "voxtrace_parallel_grid").string());
}

TEST_F(RunStart, RefusesAGeometryThatCannotStandAndStartsNothing) {
    AcceptPhantom(1, QStringLiteral("20"), 6, false);
    // Without the grid, the focus box is disabled and takes no part in the checks.
    EXPECT_FALSE(f().GridFocusBox->isEnabled()) << "without the grid there is no focus to set";
    const struct {
        const char *sid, *gap;
        QString message;
    } cases[] = {
        {"abc", "0", QStringLiteral("SID、エアギャップ、グリッドの集束距離は数値 (cm) で入力して下さい")},
        {"-100", "0", QStringLiteral("SID は正の距離 (cm) で入力して下さい")},
        {"100", "-1", QStringLiteral("エアギャップは 0 以上の距離 (cm) で入力して下さい")},
        {"40", "20",
         QStringLiteral("ファントム、エアギャップ、グリッドが SID の中に収まりません。\n"
                        "SID を大きくするか、エアギャップを小さくして下さい")},
    };
    for (const auto& c : cases) {
        Type(f().SidBox, QString::fromUtf8(c.sid));
        Type(f().AirGapBox, QString::fromUtf8(c.gap));
        Go(QStringLiteral("run"));
        EXPECT_EQ(Messages(), std::vector<QString>{c.message}) << c.sid << " " << c.gap;
        messages_->clear();
    }
    EXPECT_EQ(PhantomDat(), std::nullopt);
    EXPECT_TRUE(NothingStarted());
}

}  // namespace
}  // namespace frontend_test
