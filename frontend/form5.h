#pragma once

#include <QString>
#include <QWidget>
#include <optional>

#include "frontend/module1.h"
#include "results/run_conditions.h"
#include "results/run_geometry.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace platform {
class InputError;
class TextBox;
}  // namespace platform

namespace frontend {

// The run start: the number of histories, the result name and the engine; "Go" writes "Phantom.dat" from
// them and the phantom settings, and starts the chosen engine's build that matches the grid setting.
class Form5 : public QWidget {
    Q_OBJECT

  public:
    explicit Form5(Module1& module);

    // Opened from the main window and from the phantom settings' "OK": an empty name, 100000000 histories;
    // the engine stays as last chosen (the parallel one at first).
    void Open();

    void Command1_Click();
    void Command2_Click();

    QLabel* Label4;
    platform::TextBox* Text2;
    // The count as the engine will run it, three significant digits, under the box.
    QLabel* RunCountLabel;
    QLabel* Label1;
    platform::TextBox* Text1;
    QLabel* Label8;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label2;
    QGroupBox* EngineFrame;
    QRadioButton* ParallelOption;   // the parallel engine on every core
    QRadioButton* ReferenceOption;  // the reference engine, one core
    // The parallel engine's geometry, shown while it is chosen: focus-to-detector distance, air gap and the
    // grid's focal distance (with the grid only), in cm, the fixed geometry's values at first.
    QGroupBox* GeometryFrame;
    QLabel* SidLabel;
    platform::TextBox* SidBox;
    QLabel* AirGapLabel;
    platform::TextBox* AirGapBox;
    QLabel* GridFocusLabel;
    platform::TextBox* GridFocusBox;
    QPushButton* Command1;
    QPushButton* Command2;

    Engine ChosenEngine() const;

  private:
    void BuildEngineChoice();
    void BuildGeometry();
    // The geometry typed, checked against the phantom and grid settings; its message when refused.
    std::optional<RunGeometry> AcceptedGeometry();
    void ShowRunCount();
    // The checks of "Go", each with its message; nothing is written or started unless all pass.
    bool NameAccepted();
    std::optional<double> AcceptedHistories();
    static QString SpectrumFileProblem(const platform::InputError& error);
    // The count checked against the spectrum the engine will run; the reason when it is refused.
    static std::optional<QString> CountProblem(double histories);
    // An earlier result of that name is replaced only when the user says so.
    bool MayWriteResult(const QString& result);

    Module1& m_;
};

}  // namespace frontend
