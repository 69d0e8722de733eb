#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace platform_test {

// Every text a window shows of its own: its title, and the texts, captions, titles and tool tips of its
// labels, buttons, frames and text boxes. Not the items of its lists, which show files.
std::vector<QString> WindowTexts(const QWidget& window);

// Whether a text holds a Japanese character: kana, kanji, Japanese punctuation or a full-width form.
bool HoldsJapanese(const QString& text);

}  // namespace platform_test
