#include "platform/Koppelingen.h"

#include <QDesktopServices>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcKoppelingen, "taalpit.koppelingen")

void EchteKoppelingen::open(const QUrl& url) {
    if (!QDesktopServices::openUrl(url))
        qCWarning(lcKoppelingen) << "the desktop could not open the link" << url.toString(QUrl::FullyEncoded);
}
