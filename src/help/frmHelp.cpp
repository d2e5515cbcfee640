#include "help/frmHelp.h"

#include "platform/Cp1252.h"
#include "platform/Indeling.h"
#include "platform/Inhoud.h"
#include "platform/Logboek.h"
#include "platform/Opmaak.h"
#include "platform/Toetsenbord.h"
#include "platform/Twips.h"
#include "platform/Vensterrand.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

namespace {

QPointer<frmHelp>& huidigVenster() {
    static QPointer<frmHelp> venster;
    return venster;
}

QFont helpLettertype() {
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    return f;
}

// Runs one step of the roll; a step that fails is skipped and the roll goes on.
template <typename Stap> void probeer(const char* naam, Stap&& stap) {
    try {
        stap();
    } catch (const std::exception& e) {
        qCDebug(lcHelp) << "roll step skipped:" << naam << e.what();
    } catch (...) {
        qCDebug(lcHelp) << "roll step skipped:" << naam;
    }
}

} // namespace

HelpPaneel::HelpPaneel(QWidget* ouder) : QFrame(ouder) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HelpPaneel::zetBeeld(const QImage& beeld) {
    // A real copy, so the next frame can be composed while this one is on screen.
    if (beeld_.size() == beeld.size() && beeld_.format() == beeld.format())
        std::copy_n(beeld.constBits(), beeld.sizeInBytes(), beeld_.bits());
    else
        beeld_ = beeld.copy();
    update(contentsRect());
}

void HelpPaneel::paintEvent(QPaintEvent* e) {
    QFrame::paintEvent(e);
    QPainter p(this);
    const QRect binnen = contentsRect();
    if (beeld_.isNull())
        p.fillRect(binnen, Qt::black);
    else
        p.drawImage(binnen.topLeft(), beeld_);
}

frmHelp::frmHelp(QWidget* ouder) : QWidget(ouder, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmHelp"));
    Vensterrand::zonderKnoppen(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   UITLEG  BIJ  TAALPIT"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);
    setAutoFillBackground(true);
    // The design size is the outer size of the original window; it is used for the inner area
    // here so that the panel and the button show whole under any window manager's title bar.
    setFixedSize(Twips::naarPixelsX(8415), Twips::naarPixelsY(4920));
    m_schaal = Twips::factor();

    picEinde = new HelpPaneel(this);
    picEinde->setObjectName(QStringLiteral("picEinde"));
    Twips::plaats(picEinde, 0, 0, 8415, 4215);
    QImage zwart(picEinde->binnenMaat(), QImage::Format_RGB32);
    zwart.fill(Qt::black);
    picEinde->zetBeeld(zwart);

    cmdEinde = new QPushButton(QStringLiteral("Sluiten"), this);
    cmdEinde->setObjectName(QStringLiteral("cmdEinde"));
    Twips::plaats(cmdEinde, 3720, 4320, 1215, 495);
    QFont knopLetter(QStringLiteral("Arial"));
    knopLetter.setPointSizeF(15.75);
    Indeling(this).letter(cmdEinde, knopLetter);
    Opmaak::knopKleur(cmdEinde, QColor(0, 255, 255));
    Opmaak::tekstKleur(cmdEinde, Qt::black);
    connect(cmdEinde, &QPushButton::clicked, this, &frmHelp::cmdEinde_Click);
    // Escape closes the help at any time, also before "Sluiten" shows.
    Toetsenbord::escapeDrukt(this, cmdEinde);

    tmrVeld = new QTimer(this);
    tmrVeld->setObjectName(QStringLiteral("tmrVeld"));
    connect(tmrVeld, &QTimer::timeout, this, &frmHelp::tik);

    Laden(true);
}

frmHelp::~frmHelp() {
    if (huidigVenster() == this)
        huidigVenster() = nullptr;
}

frmHelp* frmHelp::toon(QWidget* ouder) {
    frmHelp* venster = huidigVenster();
    if (!venster) {
        venster = new frmHelp(ouder);
        huidigVenster() = venster;
        venster->show();
    } else {
        venster->show();
    }
    venster->raise();
    venster->activateWindow();
    return venster;
}

void frmHelp::sluitVerzoek() {
    if (frmHelp* venster = huidigVenster()) {
        venster->tmrVeld->stop();
        venster->close();
    }
}

frmHelp* frmHelp::open() {
    return huidigVenster();
}

void frmHelp::closeEvent(QCloseEvent* e) {
    tmrVeld->stop();
    if (huidigVenster() == this)
        huidigVenster() = nullptr;
    e->accept();
}

void frmHelp::cmdEinde_Click() {
    tmrVeld->stop();
    close();
}

QColor frmHelp::kleurVoorY(int y) {
    if (y >= 245)
        return QColor(255, 255, 255);
    if (y <= 30)
        return QColor(0, 0, 0);
    const int c = std::min(255, static_cast<int>(std::lround(255.0 * y / 235.0)));
    const int b = std::min(255, static_cast<int>(std::lround(255.0 * y / 25.0)));
    return QColor(c, c, b);
}

void frmHelp::TekenAchtergrond(QImage& oppervlak) {
    // Bands 5 twips apart and 7 twips tall, each a step darker: finer than a pixel, so the
    // blue of each pixel row falls evenly from 255 at the top to 0 at the bottom.
    const double tppX = Twips::perPixelX();
    const double tppY = Twips::perPixelY();
    const int w = static_cast<int>(std::lround(oppervlak.width() * tppX));
    const int h = static_cast<int>(std::lround(oppervlak.height() * tppY));
    if (h <= 0 || w <= 0)
        return;
    QPainter p(&oppervlak);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(1.0 / tppX, 1.0 / tppY);
    float niveau = 255.0f;
    const float stap = -1275.0f / static_cast<float>(h);
    for (int y = 0; y <= h; y += 5) {
        const int blauw = std::clamp(static_cast<int>(std::lround(niveau)), 0, 255);
        p.fillRect(QRectF(-1, y - 1, w + 2, 7), QColor(0, 0, blauw));
        niveau += stap;
    }
}

bool frmHelp::leesHelpBestand() {
    QFile bestand(Inhoud::pad(QStringLiteral("Data"), QStringLiteral("Help.txt")));
    if (!bestand.open(QIODevice::ReadOnly))
        return false;
    QStringList regels = Cp1252::regels(bestand.readAll());
    if (bestand.error() != QFileDevice::NoError)
        return false;
    if (regels.size() > MaxRegels)
        regels.resize(MaxRegels);
    HelpRegels = regels;
    AantalHelpRegels = static_cast<int>(regels.size());
    const QFontMetricsF maat(helpLettertype(), &picBuffer);
    regelBreedtes_.resize(AantalHelpRegels);
    for (int i = 0; i < AantalHelpRegels; ++i)
        regelBreedtes_[i] = maat.horizontalAdvance(HelpRegels.at(i));
    stijging_ = maat.ascent();
    regelHoogte_ = maat.height();
    return true;
}

bool frmHelp::Laden(bool eersteKeer) {
    Twips::plaatsPunt(this, 3000, 2400);
    HelpRegels.clear();
    regelBreedtes_.clear();
    AantalHelpRegels = 0;

    // The roll runs in the design's pixels; the surfaces have the panel's real pixels, so the
    // text is drawn sharp at the layout factor and on high-DPI screens.
    const qreal dpr = picEinde->devicePixelRatioF();
    picBuffer = QImage(picEinde->binnenMaat() * dpr, QImage::Format_RGB32);
    picBuffer.setDevicePixelRatio(dpr);
    picBuffer.fill(Qt::black);

    if (!leesHelpBestand()) {
        qCWarning(lcHelp) << "help text cannot be read:"
                          << Inhoud::pad(QStringLiteral("Data"), QStringLiteral("Help.txt"));
        // At opening the roll simply stays empty; at a restart it stands still from here.
        if (!eersteKeer)
            return false;
    }

    HelpY = static_cast<int>(std::lround(picEinde->binnenMaat().height() / m_schaal));

    picBackBuffer = QImage(picBuffer.size(), QImage::Format_RGB32);
    picBackBuffer.fill(Qt::black);
    TekenAchtergrond(picBackBuffer);
    picBackBuffer.setDevicePixelRatio(dpr);

    tmrVeld->setInterval(100);
    tmrVeld->start();
    // With no text to roll there is nothing to wait for: the way out shows at once.
    cmdEinde->setVisible(AantalHelpRegels == 0);
    return true;
}

void frmHelp::tekenRegels() {
    if (AantalHelpRegels <= 0)
        return;
    QPainter p(&picBuffer);
    p.scale(m_schaal, m_schaal);
    p.setFont(helpLettertype());
    const qreal breedte = picEinde->binnenMaat().width() / m_schaal;
    const int hoogte = static_cast<int>(std::lround(picEinde->binnenMaat().height() / m_schaal));
    // Line i has its top at 18 * i + HelpY; only the lines that reach into the panel are drawn,
    // which gives the same frame as drawing them all.
    const int marge = static_cast<int>(std::ceil(regelHoogte_)) + 2;
    const int eerste = std::max(1, static_cast<int>(std::floor(double(-marge - HelpY) / RegelAfstand)));
    const int laatste = std::min(AantalHelpRegels, static_cast<int>(std::ceil(double(hoogte - HelpY) / RegelAfstand)));
    for (int i = eerste; i <= laatste; ++i) {
        const int y = RegelAfstand * i + HelpY;
        const QString& regel = HelpRegels.at(i - 1);
        if (regel.isEmpty())
            continue;
        const qreal x = breedte / 2 - regelBreedtes_.at(i - 1) / 2;
        p.setPen(kleurVoorY(y));
        p.drawText(QPointF(std::round(x), y + stijging_), regel);
    }
}

void frmHelp::tik() {
    probeer("background", [&] {
        if (picBackBuffer.size() == picBuffer.size())
            std::copy_n(picBackBuffer.constBits(), picBuffer.sizeInBytes(), picBuffer.bits());
    });

    const int n = AantalHelpRegels;
    const int yLaatste = RegelAfstand * n + HelpY;
    if (n > 0 && yLaatste < -25) {
        // The whole text has passed: start again from the bottom, from now on with "Sluiten".
        tmrVeld->stop();
        probeer("reload", [&] { Laden(false); });
        cmdEinde->show();
    } else {
        probeer("text", [&] { tekenRegels(); });
    }

    probeer("show", [&] { picEinde->zetBeeld(picBuffer); });
    --HelpY;
}
