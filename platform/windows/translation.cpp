#include "platform/windows/translation.h"

#include <QCoreApplication>
#include <QTranslator>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/windows/message_box.h"

namespace platform {
namespace {

// The translators in use, kept for the life of the program, as QCoreApplication only refers to them.
std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void install(const QString& catalogue) {
    auto translator = std::make_unique<QTranslator>();
    const QString file = QStringLiteral(":/i18n/%1_en.qm").arg(catalogue);
    if (!translator->load(file)) {
        // Only a broken build lacks it. The event loop has not started yet, so the program ends here.
        fail_and_end(nullptr,
                     QStringLiteral("The English translation %1 is missing from this program.").arg(file));
        std::exit(1);
    }
    QCoreApplication::installTranslator(translator.get());
    installed().push_back(std::move(translator));
}

}  // namespace

void use_language(Language language, const char* program) {
    for (const auto& translator : installed()) QCoreApplication::removeTranslator(translator.get());
    installed().clear();
    pass_language_on(language);
    if (language == Language::Japanese) return;
    install(QStringLiteral("platform"));
    install(QString::fromUtf8(program));
}

}  // namespace platform
