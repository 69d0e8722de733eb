#include "tubegen/spectrum_message.h"

#include <QCoreApplication>
#include <string>
#include <vector>

namespace tubegen {
namespace {

// The model's texts are translated in the context lupdate gives them; numbers and file names, which the
// catalogue does not hold, come back as they are.
std::string Translated(const char* text) {
    return QCoreApplication::translate("tubegen", text).toStdString();
}

}  // namespace

QString SpectrumMessage(const SpectrumError& error) {
    std::vector<std::string> args;
    for (const std::string& arg : error.args()) args.push_back(Translated(arg.c_str()));
    return QString::fromStdString(FillText(Translated(error.text()), args));
}

}  // namespace tubegen
