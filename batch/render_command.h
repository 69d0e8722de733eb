#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "drawing/pictures.h"
#include "options.h"
#include "render/render.h"

namespace batch {

// `render NAME.data [--out DIR] [--row R]`: reads a result file as the result viewer's "OK" does, writes
// the viewer's and the spectra view's pictures (PNG) and their numbers (CSV) into DIR (default: the current
// directory), and prints the figures and the written files as `key: value` lines. Returns 0, 1 when the
// file cannot be read or a file not written, 2 for a malformed command line.
int RunRenderCommand(const std::vector<std::string>& args, drawing::PictureSession& pictures,
                     std::ostream& out, std::ostream& err);

extern const char* const kRenderUsage;
void PrintRenderHelp(std::ostream& out);

bool IsRenderOption(const std::string& name);

render::RenderRequest ParseRenderRequest(const std::vector<std::string>& positionals,
                                         const std::vector<Option>& options);

}  // namespace batch
