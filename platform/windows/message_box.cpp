#include "platform/windows/message_box.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

#include "platform/windows/program.h"

namespace platform {
namespace {

MessageCapture* g_capture = nullptr;

QMessageBox::Icon BoxIcon(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Warning:
            return QMessageBox::Warning;
        case MessageIcon::Critical:
            return QMessageBox::Critical;
        case MessageIcon::Question:
            break;
    }
    return QMessageBox::Question;
}

}  // namespace

// Shows the box and returns whether it was answered with はい (a box with OK alone answers false).
bool show_message(QWidget* parent, const QString& text, MessageIcon icon) {
    // Also on standard error, so that a program started from a terminal leaves its report there.
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(program_title()), qUtf8Printable(text));
    if (g_capture) {
        g_capture->messages_.push_back({program_title(), text, icon});
        return icon == MessageIcon::Question && g_capture->answer_;
    }
    QMessageBox box(BoxIcon(icon), program_title(), text, QMessageBox::NoButton, parent);
    if (icon != MessageIcon::Question) {
        box.addButton(QMessageBox::Ok);
        box.exec();
        return false;
    }
    // The captions the Japanese desktop gives these buttons, or their translation, whatever language Qt's
    // own texts are in.
    QPushButton* yes = box.addButton(QCoreApplication::translate("platform", "はい"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QCoreApplication::translate("platform", "いいえ"), QMessageBox::NoRole);
    // Enter alone must not replace anything.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void warning_box(QWidget* parent, const QString& text) {
    show_message(parent, text, MessageIcon::Warning);
}

bool question_box(QWidget* parent, const QString& text) {
    return show_message(parent, text, MessageIcon::Question);
}

void fail_and_end(QWidget* parent, const QString& report) {
    show_message(parent, report, MessageIcon::Critical);
    end_program(1);
}

MessageCapture::MessageCapture() {
    g_capture = this;
}

MessageCapture::~MessageCapture() {
    if (g_capture == this) g_capture = nullptr;
}

std::vector<QString> MessageCapture::texts() const {
    std::vector<QString> texts;
    for (const ShownMessage& m : messages_) texts.push_back(m.text);
    return texts;
}

}  // namespace platform
