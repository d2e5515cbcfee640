#include "support/Oefenomgeving.h"

#include "platform/Inhoud.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

Oefenomgeving::Oefenomgeving(int kort, int lang) {
    QStandardPaths::setTestModeEnabled(true);
    QDir w(wortel_.path());
    for (const char* map : {"Data", "Beeld", "Geluid"})
        w.mkpath(QString::fromLatin1(map));
    schrijfBank(QStringLiteral("zinnen1.txt"), kort);
    schrijfBank(QStringLiteral("zinnen2.txt"), lang, QStringLiteral("Lange "));
    for (int i = 1; i <= 19; ++i) {
        QImage beeld(8, 8, QImage::Format_RGB32);
        beeld.fill(QColor::fromHsv(i * 18, 200, 200));
        beeld.save(pad(QStringLiteral("Beeld"), QStringLiteral("dier%1.jpg").arg(i)), "JPG");
    }
    const QString bron = QStringLiteral(TAALPIT_BRONMAP "/data/");
    // Two distinct sound buffers; the window only loads and hands them on.
    schrijfBestand(QStringLiteral("Geluid"), QStringLiteral("goed.wav"), QByteArray("RIFF-goed"));
    schrijfBestand(QStringLiteral("Geluid"), QStringLiteral("fout.wav"), QByteArray("RIFF-fout"));
    for (const char* deel : {"Beeld/uil.gif", "Beeld/paard.wmf"}) {
        const QString naam = QString::fromLatin1(deel);
        QFile::copy(bron + naam, wortel_.path() + u'/' + naam);
    }
    Inhoud::zetWortel(wortel_.path());
    vorigeMap_ = QDir::currentPath();
    QDir::setCurrent(hier_.path());
}

Oefenomgeving::~Oefenomgeving() {
    QDir::setCurrent(vorigeMap_);
    Inhoud::zetWortel(QString());
}

QString Oefenomgeving::pad(const QString& submap, const QString& naam) const {
    return wortel_.path() + u'/' + submap + u'/' + naam;
}

void Oefenomgeving::schrijfBank(const QString& naam, int aantal, const QString& voorvoegsel) {
    QByteArray inhoud;
    for (int n = 1; n <= aantal; ++n)
        inhoud += QStringLiteral("%1Zin nummer %2 met woord%2.|%3|woord%2\r\n")
                      .arg(voorvoegsel)
                      .arg(n)
                      .arg(n % 10)
                      .toLatin1();
    schrijfBestand(QStringLiteral("Data"), naam, inhoud);
}

void Oefenomgeving::schrijfBestand(const QString& submap, const QString& naam, const QByteArray& inhoud) {
    QFile f(pad(submap, naam));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhoud);
}
