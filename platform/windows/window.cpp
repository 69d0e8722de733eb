#include "platform/windows/window.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

#include "platform/windows/twips.h"

namespace platform {

void make_fixed_window(QWidget* window, const QString& caption, int client_width, int client_height,
                       BorderStyle border) {
    Qt::WindowFlags flags = border == BorderStyle::FixedDialog ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(caption);
    window->setFixedSize(twips_to_pixels(client_width), twips_to_pixels(client_height));
}

namespace {

// What the window manager puts around a client area: the frame and the title bar, at most.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

// Moves the window's controls onto a page of the window's size inside a scrolled area that fills the
// window, now as large as `room`.
void ScrollContents(QWidget* window, const QSize& room) {
    const QSize design = window->size();
    auto* page = new QWidget;
    page->setFixedSize(design);
    // The window's background (a colour or a picture) goes with the controls.
    page->setPalette(window->palette());
    page->setAutoFillBackground(window->autoFillBackground());
    for (QWidget* control : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (control->isWindow()) continue;
        const bool hidden = control->testAttribute(Qt::WA_WState_ExplicitShowHide) && control->isHidden();
        const QRect place = control->geometry();
        control->setParent(page);
        control->setGeometry(place);
        control->setVisible(!hidden);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("window_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    window->setFixedSize(design.boundedTo(room));
}

}  // namespace

void center_on_screen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect area = screen->availableGeometry();
    const QSize room(area.width() - kFrameWidth, area.height() - kFrameHeight);
    if (window->width() > room.width() || window->height() > room.height()) ScrollContents(window, room);
    // The title bar stays on the screen, so the window can be moved.
    const int top =
        std::max(area.top() + kFrameHeight - kFrameWidth / 2, area.center().y() - window->height() / 2);
    window->move(std::max(area.left(), area.center().x() - window->width() / 2), top);
}

void set_button_color(QPushButton* button, const QColor& face) {
    // A style sheet, because most styles paint push buttons with their own gradient whatever the palette.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black;"
                                         " border: 1px solid #7a7a7a; border-radius: 2px; }"
                                         "QPushButton:pressed { background-color: %2; }"
                                         "QPushButton:disabled { color: #a0a0a0; }"
                                         "QPushButton:focus { border: 2px solid #505050; }")
                              .arg(face.name(), face.darker(115).name()));
}

}  // namespace platform
