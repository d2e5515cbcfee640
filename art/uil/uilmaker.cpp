// Writes the animated owl "uil.gif": taalpit_uilmaker <output file> [<contact sheet .png>]
// The optional contact sheet shows every frame as Qt reads it back from the written file.

#include "GifSchrijver.h"
#include "UilTekening.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <cstdio>

namespace {

struct Stap {
    Uil::Houding houding;
    int milliseconden;
};

// A long rest, a blink, a look to each side, a wing flap and a happy squint.
QList<Stap> stappen() {
    const Uil::Houding rust;
    Uil::Houding half = rust;
    half.oogOpen = 0.5;
    Uil::Houding dicht = rust;
    dicht.oogOpen = 0.0;
    Uil::Houding links = rust;
    links.kop = -1.0;
    Uil::Houding rechts = rust;
    rechts.kop = 1.0;
    Uil::Houding vleugelsHalf = rust;
    vleugelsHalf.vleugels = 0.45;
    Uil::Houding vleugelsHoog = rust;
    vleugelsHoog.vleugels = 1.0;
    Uil::Houding blij = rust;
    blij.blij = true;
    return {
        {rust, 1800},        {half, 80},          {dicht, 120},        {half, 80},          {rust, 1000},
        {links, 900},        {rust, 250},         {rechts, 900},       {rust, 600},         {vleugelsHalf, 110},
        {vleugelsHoog, 150}, {vleugelsHalf, 110}, {vleugelsHoog, 150}, {vleugelsHalf, 110}, {blij, 700},
    };
}

int fout(const char* tekst) {
    std::fprintf(stderr, "taalpit_uilmaker: %s\n", tekst);
    return 1;
}

bool schrijfBlad(const QString& gifPad, const QString& bladPad) {
    QImageReader lezer(gifPad, "gif");
    QList<QImage> frames;
    QImage frame;
    while (lezer.read(&frame))
        frames.append(frame);
    if (frames.isEmpty())
        return false;
    const int schaal = 2, rand = 6;
    const int kolommen = 8;
    const int rijen = int((frames.size() + kolommen - 1) / kolommen);
    QImage blad(kolommen * (Uil::Breedte * schaal + rand) + rand, rijen * (Uil::Hoogte * schaal + rand) + rand,
                QImage::Format_RGB32);
    blad.fill(Qt::white);
    QPainter p(&blad);
    for (int i = 0; i < frames.size(); ++i) {
        const QPoint plek(rand + (i % kolommen) * (Uil::Breedte * schaal + rand),
                          rand + (i / kolommen) * (Uil::Hoogte * schaal + rand));
        p.drawImage(QRect(plek, QSize(Uil::Breedte * schaal, Uil::Hoogte * schaal)), frames[i]);
    }
    p.end();
    return blad.save(bladPad);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3)
        return fout("usage: taalpit_uilmaker <output file> [<contact sheet .png>]");

    const QList<Stap> reeks = stappen();
    QList<QImage> beelden;
    for (const Stap& s : reeks)
        beelden.append(Uil::teken(s.houding));

    // The window's grey first, black last: the colour table then ends in a 00 byte.
    const QList<QRgb> palet = Gif::palet(beelden, {Uil::Achtergrond}, qRgb(0, 0, 0));
    QList<Gif::Frame> frames;
    for (int i = 0; i < reeks.size(); ++i)
        frames.append({Gif::naarIndices(beelden[i], palet), reeks[i].milliseconden / 10});

    const QByteArray gif = Gif::schrijf(Uil::Breedte, Uil::Hoogte, palet, frames);
    if (gif.isEmpty())
        return fout("the frames cannot be laid out without a stray 00 21 F9");

    QFile uit(QString::fromLocal8Bit(argv[1]));
    if (!uit.open(QIODevice::WriteOnly) || uit.write(gif) != gif.size() || !uit.flush())
        return fout("cannot write the output file");
    uit.close();

    if (argc == 3 && !schrijfBlad(uit.fileName(), QString::fromLocal8Bit(argv[2])))
        return fout("cannot write the contact sheet");
    return 0;
}
