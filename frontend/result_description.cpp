#include "frontend/result_description.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace frontend {
namespace {

constexpr const char* kContext = "frontend::ResultDescription";

// The captions the spectrum generator and the engines write into a result's first thirteen lines, longest
// first where one holds another.
constexpr const char* kCaptions[] = {
    QT_TRANSLATE_NOOP("frontend::ResultDescription", "三相12ピーク"),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", "単相全波"),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", "定電圧"),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " 管電圧 = "),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " ターゲット角度 = "),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " 固有ろ過 = "),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " 付加フィルタ "),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " 任意フィルタ("),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " ファントム厚 = "),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " 照射野サイズ = "),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " グリッド (有)"),
    QT_TRANSLATE_NOOP("frontend::ResultDescription", " グリッド (無)"),
};

// The unit of the target angle, right after its number.
constexpr const char* kDegrees = QT_TRANSLATE_NOOP("frontend::ResultDescription", "度");

}  // namespace

QString DescriptionLineShown(const QString& line) {
    QString shown = line;
    for (const char* caption : kCaptions)
        shown.replace(QString::fromUtf8(caption), QCoreApplication::translate(kContext, caption));
    static const QRegularExpression after_number(QStringLiteral("(\\d)") + QString::fromUtf8(kDegrees));
    shown.replace(after_number, QStringLiteral("\\1") + QCoreApplication::translate(kContext, kDegrees));
    return shown;
}

}  // namespace frontend
