#include "app/Afsluitsignalen.h"
#include "app/Toepassing.h"
#include "platform/Dialogen.h"
#include "platform/FocusRand.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Inhoud.h"
#include "platform/Koppelingen.h"
#include "platform/MediaSpeler.h"
#include "platform/Toetsenbord.h"
#include "platform/Toeval.h"
#include "platform/Twips.h"
#include "results/KlasInstellingen.h"
#include "results/OpzijMelding.h"
#include "results/ResultatenLezer.h"
#include "results/ResultatenOpslag.h"
#include "results/frmLeerkracht.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

int main(int argc, char* argv[]) {
    // The window is drawn through the X connection, not shared memory: Qt 6.4 waits for the X
    // server's answer to every shared-memory update, which at rest (the owl and the title move a
    // few times a second) cost two to three times the processor time of plain updates, and
    // answering was no slower without it. Qt turns shared memory off whenever the variable is set,
    // whatever its value, so a user's "0" (shared memory wanted) removes it.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    else if (qgetenv("QT_XCB_NO_MITSHM") == "0")
        qunsetenv("QT_XCB_NO_MITSHM");
    QApplication app(argc, argv);
    // Pictures and texts built into the core library.
    Q_INIT_RESOURCE(beelden);
    Q_INIT_RESOURCE(uitleg);
    Q_INIT_RESOURCE(gebruik);
    // A clear frame around whatever control has the keyboard focus, in every window.
    FocusRand::installeer();
    // Return presses the focused button, as Space does, in every window.
    Toetsenbord::returnDruktFocusKnop();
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

    // A logout or shutdown (SIGTERM, SIGHUP) ends the program as its own close does.
    Afsluitsignalen signalen([] { QCoreApplication::exit(0); });

    EchteDialogen dialogen;
    // A class folder named in the teacher's settings holds the class's top-10.
    const KlasInstellingen klas = KlasInstellingen::lees();
    Inhoud::zetKlasMap(klas.map);
    // The teacher's overview of every pupil's results, without the drill: from the school server
    // when one is named, else from the store of this PC or class folder.
    if (QCoreApplication::arguments().contains(QStringLiteral("--leerkracht"))) {
        // The same layout factor as the drill on this screen (or TAALPIT_SCHAAL).
        if (const QScreen* scherm = QGuiApplication::primaryScreen())
            Twips::zetFactor(Twips::factorVoor(scherm->availableGeometry().size()));
        // The server is read on a thread of the reader's own, so the window never freezes.
        std::unique_ptr<ResultatenOpslag> opslag;
        std::unique_ptr<ResultatenLezer> lezer;
        if (!klas.serverService().isEmpty()) {
            lezer = std::make_unique<ResultatenLezer>(klas.serverService());
        } else {
            opslag = std::make_unique<ResultatenOpslag>(klas.resultatenMap(), ResultatenOpslag::Modus::Lezen);
            lezer = std::make_unique<ResultatenLezer>(*opslag);
        }
        frmLeerkracht overzicht(*lezer, dialogen);
        overzicht.show();
        overzicht.activateWindow();
        // A damaged store kept aside took answers out of this overview: said once to the teacher.
        const QStringList opzij = OpzijMelding::nieuw(klas.resultatenMap(), QStringLiteral("leerkracht"));
        if (!opzij.isEmpty())
            dialogen.melding(&overzicht, applicatieTitel(), OpzijMelding::tekstVoorLeerkracht(opzij),
                             Dialogen::Pictogram::Informatie);
        return overzicht.exec() >= 0 ? 0 : 1;
    }

    // Before the music player: the effects output sets up Qt's connection to the sound server on
    // this thread, where it can reconnect after the server restarts.
    EchteGeluidsuitvoer geluid;
    EchtToeval toeval;
    EchteKoppelingen koppelingen;
    Toepassing toepassing({dialogen, geluid, toeval, koppelingen, [&klas] { return maakEchteMediaSpeler(klas.klankbank); },
                           [] { QCoreApplication::exit(0); }});
    toepassing.start();
    return app.exec();
}
