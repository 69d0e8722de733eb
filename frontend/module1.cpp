/*
 * Launches a program without waiting for it and turns the launch outcome into a result. A start
 * returns true. Every other outcome shows a warning box over parent naming the executable and
 * returns false.
 */
#include "frontend/module1.h"

#include <QCoreApplication>
#include <QString>

#include "platform/windows/message_box.h"

namespace frontend {

bool StartProgram(QWidget* parent, std::string_view program, platform::ProgramKind kind,
                  const std::vector<std::string>& arguments) {
    const platform::LaunchResult result = platform::launch_program(program, kind, arguments);
    // Worked out before the switch, so every message names the same executable file name.
    const QString name = QString::fromStdString(platform::executable_file_name(program));
    switch (result.outcome) {
        case platform::LaunchOutcome::Started:
            return true;
        case platform::LaunchOutcome::NotFound:
            platform::warning_box(parent, QCoreApplication::translate("frontend::StartProgram",
                                                                      "プログラム %1 が見つかりません")
                                              .arg(name));
            return false;
        case platform::LaunchOutcome::NoTerminal:
            platform::warning_box(parent,
                                  QCoreApplication::translate("frontend::StartProgram",
                                                              "プログラム %1 を実行する端末が見つかりません")
                                      .arg(name));
            return false;
        case platform::LaunchOutcome::Failed:
            // Failed, and any outcome the switch does not list, reaches the general message below.
            // That message puts the launcher's reason on a second line.
            break;
    }
    platform::warning_box(
        parent, QCoreApplication::translate("frontend::StartProgram", "プログラム %1 を起動できません\n%2")
                    .arg(name, QString::fromStdString(result.reason)));
    return false;
}

}  // namespace frontend
