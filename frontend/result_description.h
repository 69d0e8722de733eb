#pragma once

#include <QString>

namespace frontend {

// A description line of a result file (decoded) as the viewer shows it in the windows' language: the
// spectrum's and the engine's Japanese captions translated, the values and names left as written. The
// file itself keeps its Japanese lines; in Japanese the line is returned as it is.
QString DescriptionLineShown(const QString& line);

}  // namespace frontend
