#include "app/Toepassing.h"
#include "platform/Dialogen.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Koppelingen.h"
#include "platform/MediaSpeler.h"
#include "platform/Toeval.h"
#include "results/ResultatenOpslag.h"
#include "results/frmLeerkracht.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Pictures and texts built into the core library.
    Q_INIT_RESOURCE(beelden);
    Q_INIT_RESOURCE(uitleg);
    Q_INIT_RESOURCE(gebruik);
    QApplication::setApplicationName(QStringLiteral("taalpit"));
    // No display name: Qt would append it to every title the window system shows.
    QApplication::setApplicationVersion(QStringLiteral(TAALPIT_VERSIE));
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.taalpit.Taalpit"));
    QApplication::setQuitOnLastWindowClosed(false);

    // Standard buttons in Dutch ("Ja", "Nee", "Annuleren"), whatever the desktop's language.
    QTranslator qtVertaling;
    if (qtVertaling.load(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtVertaling);

    EchteDialogen dialogen;
    // The teacher's overview of every pupil's results, without the drill.
    if (QCoreApplication::arguments().contains(QStringLiteral("--leerkracht"))) {
        ResultatenOpslag opslag(ResultatenOpslag::standaardMap(), ResultatenOpslag::Modus::Lezen);
        frmLeerkracht overzicht(opslag, dialogen);
        overzicht.show();
        overzicht.activateWindow();
        return overzicht.exec() >= 0 ? 0 : 1;
    }

    EchteGeluidsuitvoer geluid;
    EchtToeval toeval;
    EchteKoppelingen koppelingen;
    Toepassing toepassing({dialogen, geluid, toeval, koppelingen, [] { return maakEchteMediaSpeler(); },
                           [] { QCoreApplication::exit(0); }});
    toepassing.start();
    return app.exec();
}
