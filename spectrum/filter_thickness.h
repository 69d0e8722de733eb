#pragma once

#include <string>

namespace tubegen {

// A filter thickness as typed (mm), refused when negative: the filtering would then multiply the spectrum by
// a growing exponential and leave almost nothing but its lowest bin. `box_name` names the box as the window
// shows it, for the message. Zero is a filter that lets everything through, and stays allowed.
double NonNegativeThickness(double mm, const std::string& box_name);

}  // namespace tubegen
