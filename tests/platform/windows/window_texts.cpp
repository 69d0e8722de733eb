/*
 * Collects every non-empty text a window shows: its own title and tool tip, then, depth first, the
 * shown text and tool tip of each descendant control, stopping at children that are windows of
 * their own. Only labels, buttons, group boxes and line edits contribute shown text. HoldsJapanese
 * checks each UTF-16 code unit against Japanese punctuation, kana, CJK ideograph and full-width
 * ranges.
 */
#include "window_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace platform_test {
namespace {

void AddText(std::vector<QString>& texts, const QString& text) {
    if (!text.isEmpty()) texts.push_back(text);
}

// The text a control shows, when it is a kind that shows one.
QString ControlText(const QWidget& control) {
    // The casts are tried in turn and the first match wins; any other widget adds only its tool
    // tip.
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(&control)) return frame->title();
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return box->text();
    return {};
}

// The texts of the controls inside `parent`, leaving out windows of their own that it owns.
void AddControlTexts(std::vector<QString>& texts, const QWidget& parent) {
    // Only direct children are taken here and the recursion below goes deeper, so each control is
    // visited once.
    for (const QWidget* control : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // A child window is skipped together with its whole subtree.
        if (control->isWindow()) continue;
        AddText(texts, ControlText(*control));
        AddText(texts, control->toolTip());
        AddControlTexts(texts, *control);
    }
}

}  // namespace

std::vector<QString> WindowTexts(const QWidget& window) {
    std::vector<QString> texts;
    AddText(texts, window.windowTitle());
    AddText(texts, window.toolTip());
    AddControlTexts(texts, window);
    return texts;
}

bool HoldsJapanese(const QString& text) {
    // Each UTF-16 code unit is tested alone, so a character outside the Basic Multilingual Plane,
    // stored as a surrogate pair, never matches.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool punctuation = (u >= 0x3000 && u <= 0x303F) || u == 0x203B;  // 、。「」 and ※
        const bool kana = u >= 0x3040 && u <= 0x30FF;
        const bool kanji = u >= 0x4E00 && u <= 0x9FFF;
        // This block also includes the half-width katakana, so those count as well.
        const bool full_width = u >= 0xFF00 && u <= 0xFFEF;
        if (punctuation || kana || kanji || full_width) return true;
    }
    return false;
}

}  // namespace platform_test
