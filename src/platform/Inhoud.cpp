#include "platform/Inhoud.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

struct Wortel {
    QString map;
    bool geinstalleerd = false;
};

Wortel& vasteWortel() {
    static Wortel w;
    return w;
}

Wortel berekendeWortel() {
    const QString exeMap = QCoreApplication::applicationDirPath();
    if (QFileInfo(exeMap + QStringLiteral("/Data")).isDir())
        return {exeMap, false};
    // bin/ -> ../share/taalpit, following the install layout.
    const QString geinstalleerd =
        QDir::cleanPath(exeMap + QStringLiteral("/") +
                        QDir(QStringLiteral("/" TAALPIT_BINDIR)).relativeFilePath(QStringLiteral("/" TAALPIT_DATADIR)));
    if (QFileInfo(geinstalleerd + QStringLiteral("/Data")).isDir())
        return {geinstalleerd, true};
    return {exeMap, false};
}

const Wortel& huidigeWortel() {
    if (!vasteWortel().map.isEmpty())
        return vasteWortel();
    static const Wortel w = berekendeWortel();
    return w;
}

bool schrijfbaar(const QString& map) {
    if (!QFileInfo(map).isDir())
        return false;
    QTemporaryFile proef(map + QStringLiteral("/.taalpit-XXXXXX"));
    return proef.open();
}

} // namespace

namespace Inhoud {

QString wortel() {
    return huidigeWortel().map;
}

bool geinstalleerd() {
    return huidigeWortel().geinstalleerd;
}

void zetWortel(const QString& map, bool geinstalleerd) {
    vasteWortel() = {map, geinstalleerd};
}

QString pad(const QString& submap, const QString& naam) {
    return wortel() + u'/' + submap + u'/' + naam;
}

QString zoekPad(const QString& submap, const QString& naam) {
    const QString hier = QDir::currentPath() + u'/' + submap + u'/' + naam;
    if (QFileInfo::exists(hier))
        return hier;
    return pad(submap, naam);
}

namespace {
QString& klasMap() {
    static QString map;
    return map;
}
} // namespace

void zetKlasMap(const QString& map) {
    klasMap() = map;
}

QString scoreMap() {
    const QString klas = klasMap();
    if (!klas.isEmpty()) {
        if (QFileInfo(klas).isDir() && schrijfbaar(klas))
            return QDir::cleanPath(klas);
        // Said once; the pupil goes on with the top-10 in its usual place.
        static bool gemeld = false;
        if (!gemeld) {
            gemeld = true;
            qWarning("taalpit: class folder %s cannot be used for the top-10; it stays in its usual place",
                     qPrintable(klas));
        }
    }
    const QString data = wortel() + QStringLiteral("/Data");
    if (!geinstalleerd() && schrijfbaar(data))
        return data;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

bool isKlasMap(const QString& map) {
    const QString klas = klasMap();
    return !klas.isEmpty() && !map.isEmpty() &&
           QDir::cleanPath(QFileInfo(map).absoluteFilePath()) == QDir::cleanPath(QFileInfo(klas).absoluteFilePath());
}

} // namespace Inhoud
