/*
 * Registers this object's Open slot for file URLs while it lives, and unregisters it on
 * destruction.
 */
#include "url_catcher.h"

#include <QDesktopServices>

namespace viewer_test {

UrlCatcher::UrlCatcher() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

UrlCatcher::~UrlCatcher() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

}  // namespace viewer_test
