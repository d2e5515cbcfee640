#include "app/frmEinde.h"

#include "exercise/Algemeen.h"
#include "platform/Indeling.h"
#include "platform/Inhoud.h"
#include "platform/Logboek.h"
#include "platform/Opmaak.h"
#include "platform/Twips.h"
#include "platform/Vensterrand.h"
#include "platform/Wmf.h"

#include <QCloseEvent>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QTimer>
#include <algorithm>

QString frmEinde::bedankTekst() {
    return QStringLiteral("Vond je het de moeite waard ?") + QString(18, u' ') + QStringLiteral("Fijn zo !") +
           QString(16, u' ') + QStringLiteral("Bedankt voor je moeite en ...") + QString(10, u' ') +
           QStringLiteral("tot een volgende keer !");
}

QString frmEinde::afgebroken(const QString& tekst, const QFontMetrics& fm, int breedte) {
    // Wraps at word boundaries the way the blanks are meant: the long runs of blanks between the
    // phrases were put there to push each phrase onto a line of its own, so a run of two or more
    // blanks always ends the line; a phrase too wide for the label wraps at its single blanks.
    QStringList regels;
    QString regel;
    qsizetype i = 0;
    while (i < tekst.size()) {
        qsizetype j = i;
        while (j < tekst.size() && tekst.at(j) == u' ')
            ++j;
        const QString blanco = tekst.mid(i, j - i);
        qsizetype k = j;
        while (k < tekst.size() && tekst.at(k) != u' ')
            ++k;
        const QString woord = tekst.mid(j, k - j);
        if (!regel.isEmpty() && (blanco.size() > 1 || fm.horizontalAdvance(regel + blanco + woord) > breedte)) {
            regels << regel;
            regel = woord;
        } else {
            regel += (regel.isEmpty() ? QString() : blanco) + woord;
        }
        i = k;
    }
    if (!regel.isEmpty())
        regels << regel;
    return regels.join(u'\n');
}

frmEinde::frmEinde(std::function<void()> beeindig, QWidget* ouder)
    : QWidget(ouder, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), beeindig_(std::move(beeindig)) {
    setObjectName(QStringLiteral("frmEinde"));
    Vensterrand::zonderKnoppen(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("  TAALPIT"));
    Opmaak::achtergrond(this, Opmaak::lichtgrijs);
    resize(Twips::naarPixelsX(OntwerpBreedte), Twips::naarPixelsY(OntwerpHoogte));

    // Positions, sizes and fonts at the layout factor.
    m_indeling = std::make_unique<Indeling>(this);
    Indeling& indeling = *m_indeling;
    imgEinde = new QLabel(this);
    imgEinde->setObjectName(QStringLiteral("imgEinde"));
    imgEinde->setAlignment(Qt::AlignCenter);
    indeling.plaats(imgEinde, 2760, 0, 6255, 5715);

    const QColor donkerblauw(0, 0, 192);
    Label2 = new QLabel(QStringLiteral("Bedankt,"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(Opmaak::arial(20.25, true));
    Opmaak::tekstKleur(Label2, donkerblauw);
    indeling.plaats(Label2, 3960, 5760, 1815, 495);

    // The name grows with its text, however long it is.
    lblNaam = new QLabel(this);
    lblNaam->setObjectName(QStringLiteral("lblNaam"));
    lblNaam->setFont(Opmaak::arial(20.25, true));
    Opmaak::tekstKleur(lblNaam, QColor(192, 0, 0));
    lblNaam->setAlignment(Qt::AlignCenter);
    lblNaam->setTextFormat(Qt::PlainText);
    lblNaam->setText(
        Opmaak::eenRegel(Algemeen::SpelerNaam.isEmpty() ? Algemeen::standaardNaam() : Algemeen::SpelerNaam));
    lblNaam->adjustSize();
    indeling.plaatsPunt(lblNaam, 5880, 5760);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(Opmaak::arial(15.75, true));
    Opmaak::tekstKleur(Label1, donkerblauw);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    indeling.plaats(Label1, 3960, 6360, 4815, 1455);
    zetTekst();

    laadPaard();
    laadAchtergrond();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3500);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (beeindig_)
            beeindig_();
    });
    Timer1->start();
}

void frmEinde::closeEvent(QCloseEvent* e) {
    // A close (by the window manager: the program itself never closes this window) ends the
    // program at once, as the timer would a little later.
    if (beeindig_) {
        Timer1->stop();
        e->ignore();
        beeindig_();
        return;
    }
    QWidget::closeEvent(e);
}

frmEinde::~frmEinde() = default;

void frmEinde::zetTekst() {
    Label1->setMinimumHeight(0);
    Label1->setText(afgebroken(bedankTekst(), QFontMetrics(Label1->font()), Label1->width()));
    Label1->setMinimumHeight(Label1->sizeHint().height());
    Label1->adjustSize();
}

QRect frmEinde::ontwerpVlak() const {
    return m_indeling->rechthoek(0, 0, OntwerpBreedte, OntwerpHoogte);
}

void frmEinde::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The layout factor of the other windows, smaller when the design area would not fit, and
    // the area centred; a factor fixed by TAALPIT_SCHAAL keeps the classic place at the top left.
    const QSizeF ontwerp(OntwerpBreedte / Twips::perPixelX(), OntwerpHoogte / Twips::perPixelY());
    const bool vast = Twips::vasteFactor() > 0;
    const double factor =
        vast ? Twips::vasteFactor() : std::min(Twips::factor(), Twips::passendeFactor(QSizeF(size()), ontwerp));
    QPoint oorsprong;
    if (!vast)
        oorsprong = QPoint(std::max(0, (width() - qRound(ontwerp.width() * factor)) / 2),
                           std::max(0, (height() - qRound(ontwerp.height() * factor)) / 2));
    if (qFuzzyCompare(factor, m_indeling->factor()) && oorsprong == m_indeling->oorsprong() && !m_achtergrond.isNull())
        return;
    m_indeling->pasToe(factor, oorsprong);
    zetTekst();
    laadPaard();
    laadAchtergrond();
    update();
}

void frmEinde::laadAchtergrond() {
    // The drawing at the size it is shown; its rendered JPEG when the drawing cannot be read.
    const QSize maat = ontwerpVlak().size();
    m_achtergrond = Opmaak::svgBeeld(Inhoud::pad(QStringLiteral("Beeld"), QStringLiteral("afscheid.svg")), maat,
                                     devicePixelRatioF());
    if (m_achtergrond.isNull()) {
        const QPixmap foto(Inhoud::pad(QStringLiteral("Beeld"), QStringLiteral("afscheid.jpg")));
        if (!foto.isNull())
            m_achtergrond = foto.scaled(maat * devicePixelRatioF(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_achtergrond.setDevicePixelRatio(devicePixelRatioF());
    }
    if (m_achtergrond.isNull())
        qCWarning(lcBeeld) << "no farewell background in" << Inhoud::pad(QStringLiteral("Beeld"), QString());
}

void frmEinde::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    // Under the horse and the texts; the light grey of the window around it.
    if (m_achtergrond.isNull())
        return;
    QPainter p(this);
    p.drawPixmap(ontwerpVlak().topLeft(), m_achtergrond);
}

void frmEinde::laadPaard() {
    // A missing or damaged picture leaves the area empty; the rest of the window does not need it.
    QFile bestand(Inhoud::pad(QStringLiteral("Beeld"), QStringLiteral("paard.wmf")));
    if (!bestand.open(QIODevice::ReadOnly)) {
        qCWarning(lcBeeld) << "cannot read" << bestand.fileName();
        return;
    }
    const qreal dpr = devicePixelRatioF();
    QImage beeld = Wmf::naarBeeld(bestand.readAll(), imgEinde->size() * dpr);
    if (beeld.isNull()) {
        qCWarning(lcBeeld) << "not a usable picture:" << bestand.fileName();
        return;
    }
    beeld.setDevicePixelRatio(dpr);
    imgEinde->setPixmap(QPixmap::fromImage(beeld));
}
