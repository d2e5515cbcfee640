// Renders the hand-drawn SVG sources of art/beelden into the pictures the program reads:
// the nineteen animal pictures (with the list of their SHA-256 sums, by which the program knows
// them from a teacher's own), the farewell background, the built-in toolbar pictures, tick,
// cross, logo, hand pointer and background gradient, and the desktop icons. The sources of the animals and the built-in
// pictures ship as well (data/Beeld/dier<n>.svg, src/platform/beelden/<naam>.svg), so the
// program renders them at the size it shows them; the rendered files are its fallback. Also
// draws a contact sheet with every picture and its name into art/out/ for a quick look.
//
//   taalpit_beeldmaker <source root>                 writes into the source tree
//   taalpit_beeldmaker <source root> --uit <folder>  writes the same files under <folder>
//
// The output is the same byte for byte on every run (with the same Qt and image libraries): only
// vector shapes go into the committed files, no text, fonts, dates or random numbers.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <vector>

namespace {

enum class Soort { Jpeg, Png };

struct Beeld {
    QString bron; // SVG under art/beelden, empty for a computed picture
    QString doel; // path under the output root
    QSize maat;   // pixel size
    Soort soort = Soort::Png;
    QString naam;        // caption on the contact sheet
    bool gladjes = true; // antialiasing; off for the pixel-exact hand pointer
};

// The animals in the order of the picture numbers; neighbours differ in colour and setting,
// because the exercise screen steps through them one by one.
struct Dier {
    const char* bestand;
    const char* naam;
};
const Dier dieren[] = {
    {"kat", "kat"},           {"olifant", "olifant"},
    {"kip", "kip"},           {"dolfijn", "dolfijn"},
    {"vos", "vos"},           {"koe", "koe"},
    {"pinguin", "pinguïn"},   {"giraf", "giraf"},
    {"konijn", "konijn"},     {"schildpad", "schildpad"},
    {"varken", "varken"},     {"leeuw", "leeuw"},
    {"egel", "egel"},         {"eend", "eend"},
    {"zebra", "zebra"},       {"hond", "hond"},
    {"aap", "aap"},           {"schaap", "schaap"},
    {"eekhoorn", "eekhoorn"},
};

std::vector<Beeld> alleBeelden() {
    std::vector<Beeld> lijst;
    int nr = 1;
    for (const Dier& d : dieren) {
        lijst.push_back({QStringLiteral("dieren/%1.svg").arg(QLatin1String(d.bestand)),
                         QStringLiteral("data/Beeld/dier%1.jpg").arg(nr), QSize(449, 471), Soort::Jpeg,
                         QStringLiteral("dier%1: %2").arg(nr).arg(QString::fromUtf8(d.naam))});
        ++nr;
    }
    // The farewell window's background, at the window's design size.
    lijst.push_back({QStringLiteral("afscheid.svg"), QStringLiteral("data/Beeld/afscheid.jpg"), QSize(1042, 727),
                     Soort::Jpeg, QStringLiteral("afscheid")});
    const QString ingebouwd = QStringLiteral("src/platform/beelden/");
    for (const char* icoon : {"info", "muziek", "muziekkeuze", "help", "instellen", "sluiten", "resultaten"}) {
        const QString n = QLatin1String(icoon);
        lijst.push_back({"iconen/" + n + ".svg", ingebouwd + n + ".png", QSize(42, 42), Soort::Png, n});
        lijst.push_back({"iconen/" + n + ".svg", ingebouwd + n + "@2x.png", QSize(84, 84), Soort::Png, n + "@2x"});
    }
    for (const char* teken : {"goed", "fout"}) {
        const QString n = QLatin1String(teken);
        lijst.push_back({"iconen/" + n + ".svg", ingebouwd + n + ".png", QSize(32, 32), Soort::Png, n});
        lijst.push_back({"iconen/" + n + ".svg", ingebouwd + n + "@2x.png", QSize(64, 64), Soort::Png, n + "@2x"});
    }
    lijst.push_back({"logo.svg", ingebouwd + "logo.png", QSize(434, 290), Soort::Png, "logo"});
    lijst.push_back({"hand.svg", ingebouwd + "hand.png", QSize(32, 32), Soort::Png, "hand", false});
    lijst.push_back({QString(), ingebouwd + "verloop.png", QSize(850, 580), Soort::Png, "verloop"});
    for (int zijde : {48, 64, 128, 256}) {
        lijst.push_back({"appicoon.svg",
                         QStringLiteral("install/icons/hicolor/%1x%1/apps/nl.taalpit.Taalpit.png").arg(zijde),
                         QSize(zijde, zijde), Soort::Png, QStringLiteral("appicoon %1").arg(zijde)});
    }
    return lijst;
}

// SVG sources that ship as they are: source under art/beelden, target under the output root.
std::vector<std::pair<QString, QString>> bronnen() {
    std::vector<std::pair<QString, QString>> lijst;
    int nr = 1;
    for (const Dier& d : dieren)
        lijst.emplace_back(QStringLiteral("dieren/%1.svg").arg(QLatin1String(d.bestand)),
                           QStringLiteral("data/Beeld/dier%1.svg").arg(nr++));
    lijst.emplace_back(QStringLiteral("afscheid.svg"), QStringLiteral("data/Beeld/afscheid.svg"));
    const QString ingebouwd = QStringLiteral("src/platform/beelden/");
    for (const char* icoon :
         {"info", "muziek", "muziekkeuze", "help", "instellen", "sluiten", "resultaten", "goed", "fout"}) {
        const QString n = QLatin1String(icoon);
        lijst.emplace_back("iconen/" + n + ".svg", ingebouwd + n + ".svg");
    }
    for (const char* los : {"logo", "hand"}) {
        const QString n = QLatin1String(los);
        lijst.emplace_back(n + ".svg", ingebouwd + n + ".svg");
    }
    return lijst;
}

// The help screen's background: a vertical gradient from light blue at the top to very light blue
// at the bottom, in exact integer steps so the first and last rows carry the end colours.
QImage verloop(QSize maat) {
    const int boven[3] = {138, 185, 242};
    const int onder[3] = {224, 244, 252};
    QImage beeld(maat, QImage::Format_RGB32);
    const int laatste = maat.height() - 1;
    for (int y = 0; y < maat.height(); ++y) {
        int kanaal[3];
        for (int k = 0; k < 3; ++k)
            kanaal[k] = boven[k] + ((onder[k] - boven[k]) * y * 2 + laatste) / (2 * laatste);
        const QRgb kleur = qRgb(kanaal[0], kanaal[1], kanaal[2]);
        auto* regel = reinterpret_cast<QRgb*>(beeld.scanLine(y));
        for (int x = 0; x < maat.width(); ++x)
            regel[x] = kleur;
    }
    return beeld;
}

QImage teken(const QString& bronMap, const Beeld& b, QString& fout) {
    if (b.bron.isEmpty())
        return verloop(b.maat);
    QSvgRenderer svg(bronMap + "/" + b.bron);
    if (!svg.isValid()) {
        fout = QStringLiteral("cannot read %1").arg(b.bron);
        return {};
    }
    // JPEG has no transparency: the animals are painted on white, every other picture on clear.
    QImage beeld(b.maat, b.soort == Soort::Jpeg ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    beeld.fill(b.soort == Soort::Jpeg ? Qt::white : Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing, b.gladjes);
    p.setRenderHint(QPainter::SmoothPixmapTransform, b.gladjes);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(b.maat)));
    p.end();
    if (b.soort == Soort::Png)
        beeld = beeld.convertToFormat(QImage::Format_ARGB32);
    return beeld;
}

bool schrijf(const QImage& beeld, const QString& pad, Soort soort, QString& fout) {
    if (!QDir().mkpath(QFileInfo(pad).absolutePath())) {
        fout = QStringLiteral("cannot create the folder of %1").arg(pad);
        return false;
    }
    QImageWriter schrijver(pad, soort == Soort::Jpeg ? "jpeg" : "png");
    if (soort == Soort::Jpeg)
        schrijver.setQuality(90);
    if (!schrijver.write(beeld)) {
        fout = QStringLiteral("cannot write %1: %2").arg(pad, schrijver.errorString());
        return false;
    }
    return true;
}

bool kopieer(const QString& van, const QString& naar, QString& fout) {
    QFile bron(van);
    if (!bron.open(QIODevice::ReadOnly)) {
        fout = QStringLiteral("cannot read %1").arg(van);
        return false;
    }
    const QByteArray inhoud = bron.readAll();
    QDir().mkpath(QFileInfo(naar).absolutePath());
    QFile doel(naar);
    if (!doel.open(QIODevice::WriteOnly | QIODevice::Truncate) || doel.write(inhoud) != inhoud.size()) {
        fout = QStringLiteral("cannot write %1").arg(naar);
        return false;
    }
    return true;
}

// One sheet with every picture and its name, for looking at the whole set at once.
class Contactblad {
public:
    explicit Contactblad(int breedte) : blad_(breedte, 3000, QImage::Format_RGB32) {
        blad_.fill(QColor(236, 236, 236));
        p_.begin(&blad_);
        p_.setRenderHint(QPainter::Antialiasing);
        QFont letter(QStringLiteral("Liberation Sans"), 10);
        letter.setBold(true);
        p_.setFont(letter);
    }

    void kop(const QString& tekst) {
        nieuweRij();
        p_.setPen(QColor(60, 60, 60));
        p_.drawText(QRect(marge, y_, blad_.width() - 2 * marge, 22), Qt::AlignLeft | Qt::AlignVCenter, tekst);
        y_ += 30;
    }

    // Places a picture at the next free spot of the row, on its own background colour, with the
    // name underneath, at `maat` when given; `scherp` enlarges without smoothing to show pixels.
    QRect zet(const QImage& beeld, const QString& naam, const QColor& achter, QSize maat = {}, bool scherp = false) {
        if (maat.isEmpty())
            maat = beeld.size();
        const int vakBreedte = qMax(maat.width() + 20, 170);
        if (x_ + vakBreedte > blad_.width() - marge)
            nieuweRij();
        const QRect vak(x_ + (vakBreedte - maat.width()) / 2, y_ + 10, maat.width(), maat.height());
        p_.fillRect(vak.adjusted(-10, -10, 10, 10), achter);
        p_.setRenderHint(QPainter::SmoothPixmapTransform, !scherp);
        p_.drawImage(vak, beeld);
        p_.setPen(Qt::black);
        p_.drawText(QRect(x_, vak.bottom() + 14, vakBreedte, 18), Qt::AlignHCenter, naam);
        x_ += vakBreedte + 16;
        rijHoogte_ = qMax(rijHoogte_, maat.height() + 46);
        return vak;
    }

    QPainter& schilder() { return p_; }

    QImage klaar() {
        nieuweRij();
        p_.end();
        return blad_.copy(0, 0, blad_.width(), y_ + marge);
    }

private:
    void nieuweRij() {
        y_ += rijHoogte_;
        x_ = marge;
        rijHoogte_ = 0;
    }
    static constexpr int marge = 20;
    QImage blad_;
    QPainter p_;
    int x_ = marge, y_ = marge, rijHoogte_ = 0;
};

QImage contactblad(const std::vector<std::pair<Beeld, QImage>>& beelden) {
    auto zoek = [&](const QString& naam) -> const QImage& {
        for (const auto& [b, beeld] : beelden)
            if (b.naam == naam)
                return beeld;
        static const QImage leeg;
        return leeg;
    };
    const QColor geel(255, 255, 192), grijs(224, 224, 224), donker(60, 60, 70);
    Contactblad blad(1400);

    blad.kop("Dieren (halve grootte)");
    for (const auto& [b, beeld] : beelden)
        if (b.soort == Soort::Jpeg)
            blad.zet(beeld, b.naam, Qt::white, beeld.size() / 2);

    // The toolbar as the exercise screen shows it: six pictures on the light yellow band.
    blad.kop("Werkbalk op de gele band, ware grootte en 2x");
    QImage band(297, 57, QImage::Format_RGB32);
    band.fill(geel);
    {
        QPainter p(&band);
        int x = 8;
        for (const char* n : {"info", "muziek", "muziekkeuze", "help", "instellen", "sluiten"}) {
            p.drawImage(x, 8, zoek(QLatin1String(n)));
            x += 48;
        }
    }
    blad.zet(band, "werkbalk", grijs);
    blad.zet(band, "werkbalk x2", grijs, band.size() * 2);
    for (const char* n : {"info", "muziek", "muziekkeuze", "help", "instellen", "sluiten", "resultaten"})
        blad.zet(zoek(QLatin1String(n) + "@2x"), QLatin1String(n) + "@2x", geel);

    blad.kop("Vinkje, kruisje en handje");
    for (const char* n : {"goed", "goed@2x", "fout", "fout@2x", "hand"})
        blad.zet(zoek(QLatin1String(n)), QLatin1String(n), grijs);
    const QRect groot = blad.zet(zoek("hand"), "hand x4 (rood: actief punt)", grijs, QSize(128, 128), true);
    blad.schilder().setPen(QPen(Qt::red, 1));
    blad.schilder().drawRect(groot.left() + 13 * 4, groot.top() + 5 * 4, 3, 3);

    blad.kop("Programma-icoon");
    for (int zijde : {48, 64, 128, 256})
        blad.zet(zoek(QStringLiteral("appicoon %1").arg(zijde)), QStringLiteral("%1 px").arg(zijde), donker);

    blad.kop("Logo en achtergrond");
    blad.zet(zoek("logo"), "logo 434 x 290", grijs);
    blad.zet(zoek("logo"), "logo 217 x 145 (opstartscherm)", grijs, QSize(217, 145));
    blad.zet(zoek("verloop"), "verloop (halve grootte)", grijs, QSize(425, 290));
    return blad.klaar();
}

} // namespace

int main(int argc, char** argv) {
    // The generator never opens a window; the offscreen platform lets it run without a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    QString bronWortel, uitWortel;
    bool onbekend = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--uit") && i + 1 < args.size())
            uitWortel = args[++i];
        else if (bronWortel.isEmpty() && !args[i].startsWith(QLatin1String("--")))
            bronWortel = args[i];
        else
            onbekend = true;
    }
    if (onbekend || bronWortel.isEmpty()) {
        std::fprintf(stderr, "usage: taalpit_beeldmaker <source root> [--uit <folder>]\n");
        return 2;
    }
    if (uitWortel.isEmpty())
        uitWortel = bronWortel;
    const QString bronMap = bronWortel + "/art/beelden";
    if (!QFileInfo(bronMap).isDir()) {
        std::fprintf(stderr, "taalpit_beeldmaker: %s is not a folder\n", qPrintable(bronMap));
        return 2;
    }

    std::vector<std::pair<Beeld, QImage>> gemaakt;
    QString fout;
    for (const Beeld& b : alleBeelden()) {
        QImage beeld = teken(bronMap, b, fout);
        if (beeld.isNull() || !schrijf(beeld, uitWortel + "/" + b.doel, b.soort, fout)) {
            std::fprintf(stderr, "taalpit_beeldmaker: %s\n", qPrintable(fout));
            return 1;
        }
        std::printf("%s\n", qPrintable(b.doel));
        gemaakt.emplace_back(b, beeld);
    }
    // The SHA-256 of every animal JPEG as written, in sha256sum's format: the program draws an
    // animal from its source only while its JPEG is still this one.
    {
        QByteArray sommen;
        for (const auto& [b, beeld] : gemaakt) {
            if (!b.doel.startsWith(QLatin1String("data/Beeld/dier")))
                continue;
            QFile jpeg(uitWortel + "/" + b.doel);
            QCryptographicHash som(QCryptographicHash::Sha256);
            if (!jpeg.open(QIODevice::ReadOnly) || !som.addData(&jpeg)) {
                std::fprintf(stderr, "taalpit_beeldmaker: cannot read %s\n", qPrintable(b.doel));
                return 1;
            }
            sommen += som.result().toHex() + "  " + QFileInfo(b.doel).fileName().toUtf8() + "\n";
        }
        const QString lijst = QStringLiteral("data/Beeld/dieren.sha256");
        QFile uit(uitWortel + "/" + lijst);
        if (!uit.open(QIODevice::WriteOnly | QIODevice::Truncate) || uit.write(sommen) != sommen.size()) {
            std::fprintf(stderr, "taalpit_beeldmaker: cannot write %s\n", qPrintable(lijst));
            return 1;
        }
        std::printf("%s\n", qPrintable(lijst));
    }
    const QString schaalbaar = QStringLiteral("install/icons/hicolor/scalable/apps/nl.taalpit.Taalpit.svg");
    if (!kopieer(bronMap + "/appicoon.svg", uitWortel + "/" + schaalbaar, fout)) {
        std::fprintf(stderr, "taalpit_beeldmaker: %s\n", qPrintable(fout));
        return 1;
    }
    std::printf("%s\n", qPrintable(schaalbaar));
    for (const auto& [van, naar] : bronnen()) {
        if (!kopieer(bronMap + "/" + van, uitWortel + "/" + naar, fout)) {
            std::fprintf(stderr, "taalpit_beeldmaker: %s\n", qPrintable(fout));
            return 1;
        }
        std::printf("%s\n", qPrintable(naar));
    }

    // The contact sheet is for people, not for the program; it is never committed.
    const QString blad = uitWortel + "/art/out/contactblad.png";
    if (!schrijf(contactblad(gemaakt), blad, Soort::Png, fout)) {
        std::fprintf(stderr, "taalpit_beeldmaker: %s\n", qPrintable(fout));
        return 1;
    }
    return 0;
}
