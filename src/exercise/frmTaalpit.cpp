#include "exercise/frmTaalpit.h"

#include "exercise/Algemeen.h"
#include "exercise/Dierenprent.h"
#include "exercise/TopTienVenster.h"
#include "exercise/Zinnenbank.h"
#include "help/frmHelp.h"
#include "help/frmHelp2.h"
#include "help/Verwarringen.h"
#include "media/AnimGif.h"
#include "media/FrameAnimatie.h"
#include "media/FrameSchilder.h"
#include "media/Geluid.h"
#include "media/Muziek.h"
#include "platform/Dialogen.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Geheugen.h"
#include "platform/Indeling.h"
#include "platform/Inhoud.h"
#include "platform/Logboek.h"
#include "platform/Opmaak.h"
#include "platform/Toetsenbord.h"
#include "platform/Toeval.h"
#include "platform/Twips.h"
#include "platform/Vensterrand.h"
#include "platform/Woordsoort.h"
#include "scores/ScoreBestand.h"
#include "scores/frmScores1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QColor donkerrood{192, 0, 0};
const QColor navy{0, 0, 128};
const QColor blauw{0, 0, 192};
const QColor rood{255, 0, 0};

template <typename T> T* maak(QWidget* ouder, const char* naam) {
    auto* w = new T(ouder);
    w->setObjectName(QString::fromLatin1(naam));
    return w;
}

using Opmaak::label;

// The tune buttons of the chooser, top to bottom: caption, tune number, top and width in twips.
struct MuziekKnop {
    int index;
    const char* titel;
    const char* tag;
    int boven;
    int breedte;
};
constexpr std::array<MuziekKnop, 7> kMuziekKnoppen = {{{0, "even dansen ?", "5", 360, 1935},
                                                       {1, "Iers deuntje 1", "1", 720, 1815},
                                                       {2, "kleine symfonie", "2", 1080, 1935},
                                                       {3, "Iers deuntje 2", "7", 1440, 1815},
                                                       {4, "piano-muziek", "4", 1800, 1815},
                                                       {6, "regendansje", "6", 2160, 1815},
                                                       {5, "Iers deuntje 3", "3", 2520, 1815}}};

// The ten choice buttons: index, left, top and width in twips inside the frame.
struct KeuzeKnop {
    int index;
    int links;
    int boven;
    int breedte;
};
constexpr std::array<KeuzeKnop, 10> kKeuzeKnoppen = {{{2, 120, 240, 2055},
                                                      {4, 2640, 240, 2055},
                                                      {3, 120, 600, 2055},
                                                      {5, 2640, 600, 2055},
                                                      {8, 120, 960, 2055},
                                                      {6, 2640, 960, 2055},
                                                      {0, 120, 1440, 4455},
                                                      {1, 120, 1800, 4455},
                                                      {7, 120, 2160, 4455},
                                                      {9, 120, 2520, 4455}}};

} // namespace

frmTaalpit::frmTaalpit(OefenDiensten diensten, QWidget* ouder)
    : QWidget(ouder, Qt::Window), m_ronde(diensten.toeval), d_(diensten), m_indeling(std::make_unique<Indeling>(this)) {
    // The built-in pictures live in the core library; make sure they are linked in.
    Q_INIT_RESOURCE(beelden);
    setObjectName(QStringLiteral("frmTaalpit"));
    m_meldingenWachten = d_.meldingenWachten;
    // No system menu and no close, minimise or maximise buttons: the pupil leaves through the close picture.
    Vensterrand::zonderKnoppen(this);
    setWindowTitle(m_getoondeTitel);
    Opmaak::achtergrond(this, Opmaak::lichtgrijs);
    resize(Twips::naarPixelsX(19080), Twips::naarPixelsY(13740));
    bouwScherm();
    // Escape closes an open panel as its own button does; the chooser first when both are open.
    Toetsenbord::escapeDrukt(this, cmdMuziekKeuze, fraMuziek);
    Toetsenbord::escapeDrukt(this, cmdInstellen, fraInstellen3);
    Laden();
    // The pupil starts at the choices: arrows move between them, Space or a number key picks one.
    optKeuze[kKeuzeKnoppen[0].index]->setFocus();
}

std::array<int, 10> frmTaalpit::keuzeVolgorde() {
    std::array<int, 10> volgorde{};
    for (std::size_t i = 0; i < kKeuzeKnoppen.size(); ++i)
        volgorde[i] = kKeuzeKnoppen[i].index;
    return volgorde;
}

double frmTaalpit::schaal() const {
    return m_indeling->factor();
}

QPoint frmTaalpit::werkOorsprong() const {
    return m_indeling->oorsprong();
}

void frmTaalpit::focusOpKeuzes() {
    for (auto* knop : optKeuze)
        if (knop->isChecked()) {
            knop->setFocus();
            return;
        }
    optKeuze[kKeuzeKnoppen[0].index]->setFocus();
}

frmTaalpit::~frmTaalpit() = default;

void frmTaalpit::bouwScherm() {
    const QFont vraagFont = Opmaak::arial(15.75, true, true);
    Label2 = label(this, "Label2", QStringLiteral("Welk soort woord is"), vraagFont, navy);
    m_indeling->plaatsPunt(Label2, 240, 120);
    Label2->adjustSize();
    lblWoord = label(this, "lblWoord", QString(), Opmaak::arial(15.75, true), donkerrood);
    m_indeling->plaatsPunt(lblWoord, 3360, 120);
    lblWoord2 = label(this, "lblWoord2", QStringLiteral("in de volgende zin :"), vraagFont, navy);
    m_indeling->plaatsPunt(lblWoord2, 3360, 120);
    lblWoord2->adjustSize();
    lblZin = label(this, "lblZin", QString(), Opmaak::arial(15.75, true), donkerrood);
    m_indeling->plaatsPunt(lblZin, 240, 600);
    Label3 = label(this, "Label3", QStringLiteral("Klik op het juiste keuzerondje"), vraagFont, navy);
    m_indeling->plaatsPunt(Label3, 240, 1080);
    Label3->adjustSize();
    // A sample choice button after the instruction, in a group of its own; it does nothing.
    Option1 = maak<QRadioButton>(this, "Option1");
    m_indeling->plaats(Option1, 4800, 1080, 255, 375);
    // Alone in an exclusive group: a click selects it, and a second click leaves it selected.
    (new QButtonGroup(this))->addButton(Option1);
    Option1->setFocusPolicy(Qt::NoFocus);
    Option1->setAccessibleName(QStringLiteral("voorbeeld van een keuzerondje"));

    bouwKeuzes();

    cmdControleer = maak<QPushButton>(this, "cmdControleer");
    cmdControleer->setText(QStringLiteral("Juist ?"));
    cmdControleer->setFont(Opmaak::arial(18));
    Opmaak::knopKleur(cmdControleer, QColor(255, 255, 0));
    cmdControleer->setAutoDefault(true);
    m_indeling->plaats(cmdControleer, 1800, 4560, 1575, 735);
    connect(cmdControleer, &QPushButton::clicked, this, &frmTaalpit::Controleer);

    cmdHelp = maak<QPushButton>(this, "cmdHelp");
    cmdHelp->setText(QStringLiteral("Help"));
    cmdHelp->setFont(Opmaak::arial(18));
    Opmaak::knopKleur(cmdHelp, QColor(0, 255, 0));
    cmdHelp->setAutoDefault(true);
    m_indeling->plaats(cmdHelp, 3960, 4560, 1095, 735);
    connect(cmdHelp, &QPushButton::clicked, this, &frmTaalpit::cmdHelp_Click);

    imgAnimGif0 = maak<QLabel>(this, "imgAnimGif0");
    imgAnimGif0->setScaledContents(true);
    m_indeling->plaats(imgAnimGif0, 240, 4560, 1575, 2700);

    imgControle = maak<QLabel>(this, "imgControle");
    imgControle->setScaledContents(true);
    m_indeling->plaats(imgControle, 2280, 5520, 615, 615);
    imgControle->hide();

    lbl1 = label(this, "lbl1", QStringLiteral("je punten :"), Opmaak::arial(15.75, true), blauw);
    lbl1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_indeling->plaats(lbl1, 1920, 6360, 1695, 375);
    // The score and counter at their design size; they grow to the right when they get more
    // digits than it holds (pasGetalAan).
    lblScore = label(this, "lblScore", QStringLiteral("0"), Opmaak::arial(27.75, true), donkerrood);
    m_indeling->plaats(lblScore, 3840, 6120, 615, 615);
    Label5 = label(this, "Label5", QStringLiteral("oefening :"), Opmaak::arial(15.75, true), blauw);
    Label5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_indeling->plaats(Label5, 1920, 6960, 1695, 375);
    lblAantalOef = label(this, "lblAantalOef", QStringLiteral("0"), Opmaak::arial(27.75, true), donkerrood);
    m_indeling->plaats(lblAantalOef, 3840, 6720, 615, 615);

    // Above the animal picture, right-aligned, only during a practice round.
    lblHerhaling = label(this, "lblHerhaling", QString(), Opmaak::arial(10.5, true), navy);
    lblHerhaling->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_indeling->plaats(lblHerhaling, 8160, 930, 3735, 270);
    lblHerhaling->hide();
    // In the same band, left-aligned over the picture's width, only while a teacher's focus holds
    // (never during a practice round, whose lines are the pupil's own).
    lblFocus = label(this, "lblFocus", QString(), Opmaak::arial(10.5, true), navy);
    lblFocus->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    m_indeling->plaats(lblFocus, 5160, 930, 6735, 270);
    lblFocus->hide();

    bouwWerkbalk();

    img01 = maak<QLabel>(this, "img01");
    img01->setScaledContents(true);
    img01->setFrameShape(QFrame::Box);
    img01->setLineWidth(1);
    m_indeling->plaats(img01, 5160, 1200, 6735, 7065);
    img01->installEventFilter(this);

    // The edges of the work area: lines 2 pixels wide (30 twips at factor 1), centred on y 8400
    // and x 12000; the lower one white, the right one in the desktop's menu colour.
    Line1 = maak<QFrame>(this, "Line1");
    Line1->setFrameShape(QFrame::NoFrame);
    Opmaak::achtergrond(Line1, Qt::white);
    m_indeling->plaats(Line1, 0, 8400 - 15, 12000, 30);
    Line2 = maak<QFrame>(this, "Line2");
    Line2->setFrameShape(QFrame::NoFrame);
    Opmaak::achtergrond(Line2, QApplication::palette("QMenu").color(QPalette::Window));
    m_indeling->plaats(Line2, 12000 - 15, 0, 30, 8400);

    bouwMuziekKiezer();
    bouwInstellingen();

    // The tick and cross, drawn at the size imgControle shows them (tekenBeelden).
    imgGoed = maak<QLabel>(this, "imgGoed");
    m_indeling->plaats(imgGoed, 2280, 5520, 480, 480);
    imgGoed->hide();
    imgFout = maak<QLabel>(this, "imgFout");
    m_indeling->plaats(imgFout, 2280, 5520, 480, 480);
    imgFout->hide();

    txtAntwoord = maak<QLineEdit>(this, "txtAntwoord");
    txtAntwoord->hide();
    txtWoord = maak<QLineEdit>(this, "txtWoord");
    txtWoord->hide();
    txtAnimGif = maak<QLineEdit>(this, "txtAnimGif");
    m_indeling->plaats(txtAnimGif, 5040, 9000, 975, 285);
    txtAnimGif->hide();

    tmrTitel = new QTimer(this);
    tmrTitel->setObjectName(QStringLiteral("tmrTitel"));
    tmrTitel->setInterval(600);
    connect(tmrTitel, &QTimer::timeout, this, &frmTaalpit::tmrTitel_Timer);
    tmrTitel->start();

    tmrAnimGif = new QTimer(this);
    tmrAnimGif->setObjectName(QStringLiteral("tmrAnimGif"));
    tmrAnimGif->setInterval(0);

    animReeks_ = std::make_unique<AnimGifReeks>(imgAnimGif0);
    animatie_ = new FrameAnimatie(*animReeks_, *tmrAnimGif, *txtAnimGif, d_.dialogen, this);
    uilSchilder_ = new FrameSchilder(this);
    // A new layout scales the owl and the animal anew, and the heap keeps the freed pictures of the
    // old size (4 MiB and more on a large screen) until this hands them back, once the window was
    // painted at the new size.
    geheugenTerug_ = new QTimer(this);
    geheugenTerug_->setSingleShot(true);
    geheugenTerug_->setInterval(1500);
    connect(geheugenTerug_, &QTimer::timeout, this, &geefGeheugenTerug);

    // What a screen reader says of the pictures; the question, score and counter follow the drill.
    img01->setAccessibleName(QStringLiteral("dierenprent"));
    imgAnimGif0->setAccessibleName(QStringLiteral("uil"));
    cmdControleer->setAccessibleDescription(QStringLiteral("kijk je keuze na (Enter)"));
    cmdHelp->setAccessibleDescription(QStringLiteral("uitleg bij de tien woordsoorten"));
    tekenBeelden();

    // Keyboard order: the choices, check, help, then the toolbar.
    QWidget* vorige = nullptr;
    for (const auto& k : kKeuzeKnoppen) {
        if (vorige)
            setTabOrder(vorige, optKeuze[k.index]);
        vorige = optKeuze[k.index];
    }
    for (QWidget* w : std::initializer_list<QWidget*>{cmdControleer, cmdHelp, imgResultaten, imgInfo, imgMuziek,
                                                      imgMuziek2, imgHelp, imgInstellen, imgSluiten}) {
        setTabOrder(vorige, w);
        vorige = w;
    }
}

void frmTaalpit::bouwKeuzes() {
    fraKeuze = maak<QGroupBox>(this, "fraKeuze");
    m_indeling->plaats(fraKeuze, 240, 1440, 4815, 3015);
    keuzeGroep = new QButtonGroup(this);
    keuzeGroep->setExclusive(true);
    for (const auto& k : kKeuzeKnoppen) {
        auto* knop = new QRadioButton(Woordsoort::naam(k.index), fraKeuze);
        knop->setObjectName(QStringLiteral("optKeuze%1").arg(k.index));
        knop->setFont(Opmaak::arial(15.75, true));
        Opmaak::tekstKleur(knop, donkerrood);
        knop->setAccessibleName(Woordsoort::naam(k.index));
        m_indeling->plaats(knop, k.links, k.boven, k.breedte, 390);
        keuzeGroep->addButton(knop, k.index);
        optKeuze[k.index] = knop;
    }
    // The key of each choice, a small grey digit in the margin just before its button, so the
    // captions stay where they are; bold and 10 pt, so it is still clearly readable at 800 x 600.
    for (std::size_t i = 0; i < kKeuzeKnoppen.size(); ++i) {
        const KeuzeKnop& k = kKeuzeKnoppen[i];
        const QString cijfer = QString::number((i + 1) % 10);
        auto* toets = label(fraKeuze, "", cijfer, Opmaak::arial(10, true), QColor(96, 96, 96));
        toets->setObjectName(QStringLiteral("lblToets%1").arg(cijfer));
        toets->setAlignment(Qt::AlignCenter);
        toets->setAttribute(Qt::WA_TransparentForMouseEvents);
        toets->setAccessibleName(QStringLiteral("toets %1").arg(cijfer));
        m_indeling->plaats(toets, k.links - 120, k.boven, 120, 390);
        optKeuze[k.index]->setAccessibleDescription(QStringLiteral("toets %1").arg(cijfer));
        lblToets[i] = toets;
    }
    // The last button chosen, by mouse or keyboard, is the choice.
    connect(keuzeGroep, &QButtonGroup::idToggled, this, [this](int index, bool aan) {
        if (aan)
            txtAntwoord->setText(QString::number(index));
    });
}

void frmTaalpit::bouwWerkbalk() {
    shp1 = maak<QFrame>(this, "shp1");
    Opmaak::achtergrond(shp1, Opmaak::lichtgeel);
    m_indeling->plaats(shp1, 240, 7440, 4455, 855);

    struct Knop {
        QToolButton** doel;
        const char* naam;
        const char* beeld;
        const char* tip;
        int links;
    };
    const std::array<Knop, 6> knoppen = {
        {{&imgInfo, "imgInfo", "info", "Over MELDAK", 360},
         {&imgMuziek, "imgMuziek", "muziek", "MUZIEK : aan / uit", 1080},
         {&imgMuziek2, "imgMuziek2", "muziekkeuze", "ACHTERGRONDMUZIEK : maak je keuze", 1800},
         {&imgHelp, "imgHelp", "help", "HELP : Uitleg", 2520},
         {&imgInstellen, "imgInstellen", "instellen", "INSTELLINGEN", 3240},
         {&imgSluiten, "imgSluiten", "sluiten", "AFSLUITEN", 3960}}};
    for (const auto& k : knoppen) {
        auto* knop = maak<QToolButton>(this, k.naam);
        knop->setAutoRaise(true);
        knop->setFocusPolicy(Qt::StrongFocus);
        knop->setToolTip(QString::fromUtf8(k.tip));
        knop->setAccessibleName(QString::fromUtf8(k.tip));
        knop->setProperty("Beeld", QString::fromLatin1(k.beeld));
        m_indeling->plaats(knop, k.links, 7560, 630, 630);
        // The picture fills the button: no room is lost to a frame. The focus frame is drawn
        // around it (FocusRand).
        knop->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0px; background: transparent; }"));
        *k.doel = knop;
    }
    connect(imgInfo, &QToolButton::clicked, this, &frmTaalpit::infoGevraagd);
    connect(imgMuziek, &QToolButton::clicked, this, &frmTaalpit::imgMuziek_Click);
    connect(imgMuziek2, &QToolButton::clicked, this, &frmTaalpit::imgMuziek2_Click);
    connect(imgHelp, &QToolButton::clicked, this, &frmTaalpit::imgHelp_Click);
    connect(imgInstellen, &QToolButton::clicked, this, &frmTaalpit::imgInstellen_Click);
    connect(imgSluiten, &QToolButton::clicked, this, [this] {
        qCDebug(lcAfsluiten) << "close picture clicked";
        Q_EMIT sluitenGevraagd();
    });

    // "Mijn resultaten" has no room in the band at its spacing; it stands in the free space
    // between the "Help" button and the score, right of the tick, where it covers nothing.
    imgResultaten = maak<QToolButton>(this, "imgResultaten");
    imgResultaten->setAutoRaise(true);
    imgResultaten->setFocusPolicy(Qt::StrongFocus);
    imgResultaten->setToolTip(QStringLiteral("Mijn resultaten"));
    imgResultaten->setAccessibleName(QStringLiteral("Mijn resultaten"));
    imgResultaten->setProperty("Beeld", QStringLiteral("resultaten"));
    m_indeling->plaats(imgResultaten, 4320, 5400, 630, 630);
    imgResultaten->setStyleSheet(imgSluiten->styleSheet());
    connect(imgResultaten, &QToolButton::clicked, this, &frmTaalpit::resultatenGevraagd);
}

void frmTaalpit::bouwMuziekKiezer() {
    fraMuziek = maak<QGroupBox>(this, "fraMuziek");
    fraMuziek->setTitle(QStringLiteral(" Kies de muziek :"));
    fraMuziek->setFont(Opmaak::arial(12, true));
    Opmaak::tekstKleur(fraMuziek, navy);
    Opmaak::achtergrond(fraMuziek, Opmaak::lichtgeel);
    m_indeling->plaats(fraMuziek, 240, 3840, 2295, 3495);
    auto* groep = new QButtonGroup(fraMuziek);
    for (const auto& k : kMuziekKnoppen) {
        auto* knop = new QRadioButton(QString::fromUtf8(k.titel), fraMuziek);
        knop->setObjectName(QStringLiteral("optMuziek%1").arg(k.index));
        knop->setProperty("Tag", QString::fromLatin1(k.tag));
        knop->setFont(Opmaak::msSansSerif(12));
        Opmaak::tekstKleur(knop, Qt::black);
        knop->setAccessibleName(QString::fromUtf8(k.titel));
        m_indeling->plaats(knop, 120, k.boven, 2295 - 160, 345);
        // The desktop's sans-serif may run wider than the design's: a caption that would be cut
        // off at the frame's edge gets a slightly smaller size.
        for (double pt = 11.5; knop->sizeHint().width() > knop->width() && pt >= 9; pt -= 0.5)
            m_indeling->letter(knop, Opmaak::msSansSerif(pt));
        groep->addButton(knop, k.index);
        optMuziek[k.index] = knop;
    }
    connect(groep, &QButtonGroup::idClicked, this, &frmTaalpit::optMuziek_Click);
    cmdMuziekKeuze = maak<QPushButton>(fraMuziek, "cmdMuziekKeuze");
    cmdMuziekKeuze->setText(QStringLiteral("O.K."));
    cmdMuziekKeuze->setFont(Opmaak::msSansSerif(12));
    Opmaak::tekstKleur(cmdMuziekKeuze, QApplication::palette().color(QPalette::ButtonText));
    cmdMuziekKeuze->setAutoDefault(true);
    m_indeling->plaats(cmdMuziekKeuze, 720, 3000, 855, 375);
    connect(cmdMuziekKeuze, &QPushButton::clicked, this, &frmTaalpit::cmdMuziekKeuze_Click);
    fraMuziek->hide();
}

void frmTaalpit::bouwInstellingen() {
    auto maakFrame = [this](const char* naam, const QString& titel, int boven) {
        auto* f = maak<QGroupBox>(this, naam);
        f->setTitle(titel);
        f->setFont(Opmaak::arial(14.25));
        Opmaak::tekstKleur(f, blauw);
        Opmaak::achtergrond(f, Opmaak::lichtgeel);
        m_indeling->plaats(f, 1800, boven, 2895, 1455);
        f->hide();
        return f;
    };
    fraInstellen2 = maakFrame("fraInstellen2", QStringLiteral("soort zinnen ? "), 4440);
    fraInstellen3 = maakFrame("fraInstellen3", QStringLiteral("geluiden ?"), 5880);

    auto maakKeuze = [](QWidget* ouder, auto* w, const char* naam, const QString& tekst) {
        w->setObjectName(QString::fromLatin1(naam));
        w->setText(tekst);
        w->setFont(Opmaak::arial(15.75, true));
        Opmaak::tekstKleur(w, rood);
        w->setAccessibleName(tekst);
        Q_UNUSED(ouder);
        return w;
    };
    opt1 = maakKeuze(fraInstellen2, new QRadioButton(fraInstellen2), "opt1", QStringLiteral("korte zinnen"));
    m_indeling->plaats(opt1, 120, 480, 2415, 390);
    opt2 = maakKeuze(fraInstellen2, new QRadioButton(fraInstellen2), "opt2", QStringLiteral("lange zinnen"));
    m_indeling->plaats(opt2, 120, 960, 2535, 390);
    opt1->setChecked(true);
    chkGeluid = maakKeuze(fraInstellen3, new QCheckBox(fraInstellen3), "chkGeluid", QStringLiteral("aan / uit"));
    m_indeling->plaats(chkGeluid, 120, 480, 1575, 255);
    chkGeluid->setChecked(true);
    cmdInstellen = maak<QPushButton>(fraInstellen3, "cmdInstellen");
    cmdInstellen->setText(QStringLiteral("Sluiten"));
    cmdInstellen->setFont(Opmaak::arial(15.75));
    Opmaak::knopKleur(cmdInstellen, QColor(0, 255, 0));
    // The caption in the default button text colour, not the frame's blue.
    Opmaak::tekstKleur(cmdInstellen, QApplication::palette().color(QPalette::ButtonText));
    cmdInstellen->setAutoDefault(true);
    m_indeling->plaats(cmdInstellen, 960, 840, 1095, 495);
    connect(cmdInstellen, &QPushButton::clicked, this, &frmTaalpit::cmdInstellen_Click);
}

void frmTaalpit::Laden() {
    // 1. The scrolling title: 30 blanks and the caption as it reads now.
    Titel = QString(30, u' ') + m_getoondeTitel;
    // 2. The owl.
    animatie_->zetOp();
    uilSchilder_->volg(*animReeks_);
    // 3-4. A random first animal picture.
    const double r = d_.toeval.volgende();
    BeeldNr = static_cast<int>(std::floor(r * 19 + 1));
    if (BeeldNr > 19 || BeeldNr < 1)
        BeeldNr = 1;
    laadDier();
    // 5-8. Level and line count from the settings; score and counter back to 0. A practice
    // round ends with the reset.
    m_ronde.stopOefenen();
    m_ronde.begin(opt2->isChecked() ? 2 : 1);
    m_ronde.zetFocus(d_.oefenFocus ? d_.oefenFocus() : QList<int>());
    toonHerhaling();
    imgControle->hide();
    m_oordeel = -1;
    lblScore->setText(QStringLiteral("0"));
    lblAantalOef->setText(QStringLiteral("0"));
    // 9. The two verdict sounds, read afresh.
    GeluidGoed = LeesGeluid(QStringLiteral("goed.wav"));
    GeluidFout = LeesGeluid(QStringLiteral("fout.wav"));
    // 10.
    NieuweOefening();
}

void frmTaalpit::laadDier() {
    // A teacher's own JPEG as it is; our own animal as its drawing, rendered at the size it is
    // shown. A missing or unreadable picture leaves the area empty.
    const QPixmap beeld = Dierenprent::beeld(BeeldNr, img01->contentsRect().size(), devicePixelRatioF());
    if (beeld.isNull())
        img01->clear();
    else
        img01->setPixmap(beeld);
}

void frmTaalpit::tmrTitel_Timer() {
    if (Titel.isEmpty())
        return;
    Titel = Titel.mid(1) + Titel.at(0);
    m_getoondeTitel = Titel;
    Vensterrand::toonTitel(this, Titel);
}

void frmTaalpit::NieuweOefening() {
    cmdControleer->setEnabled(true);
    keuzeGroep->setExclusive(false);
    for (auto* knop : optKeuze)
        knop->setChecked(false);
    keuzeGroep->setExclusive(true);
    txtAntwoord->clear();
    m_ronde.telOefening();
    lblAantalOef->setText(QString::number(AantalOef));
    pasGetalAan();
    KiesZin();
    LeesZin();
    toonHerhaling();
    toonFocus();
    werkNamenBij();
}

void frmTaalpit::toonFocus() {
    const QString tekst = m_ronde.focusTekst();
    lblFocus->setText(tekst);
    lblFocus->setVisible(!tekst.isEmpty());
    if (tekst.isEmpty())
        return;
    // One line over the picture's width: a smaller letter for many types, two lines at the least.
    const QRect band = m_indeling->rechthoek(5160, 930, 6735, 270);
    lblFocus->setWordWrap(false);
    double pt = 10.5;
    m_indeling->letter(lblFocus, Opmaak::arial(pt, true));
    while (lblFocus->sizeHint().width() > band.width() && pt > 8.0) {
        pt -= 0.75;
        m_indeling->letter(lblFocus, Opmaak::arial(pt, true));
    }
    QRect plek = band;
    if (lblFocus->sizeHint().width() > band.width()) {
        lblFocus->setWordWrap(true);
        plek.setTop(band.bottom() + 1 - lblFocus->heightForWidth(band.width()));
    }
    lblFocus->setGeometry(plek);
}

void frmTaalpit::toonHerhaling() {
    lblHerhaling->setText(m_ronde.herhalingTekst());
    lblHerhaling->setVisible(m_ronde.oefent());
}

void frmTaalpit::OefenFouten(const QList<int>& regels) {
    if (regels.isEmpty())
        return;
    m_ronde.begindOefenen(regels);
    NieuweOefening();
    focusOpKeuzes();
}

void frmTaalpit::KiesZin() {
    // The file follows the level buttons as they stand at the draw.
    const QString pad = Inhoud::zoekPad(QStringLiteral("Data"), opt2->isChecked() ? QStringLiteral("zinnen2.txt")
                                                                                  : QStringLiteral("zinnen1.txt"));
    m_ronde.kiesZin(pad);
}

void frmTaalpit::LeesZin() {
    // An unusable line is reported once and another line is drawn in its place: the file and the
    // line go to the log, the pupil reads what happens in words of her own.
    QList<BankMelding> meldingen;
    const bool gelukt = m_ronde.leesZin(meldingen);
    for (const BankMelding& melding : meldingen) {
        qCWarning(lcOefening).noquote() << melding.logboek;
        toonBankMelding(melding.leerling);
    }
    if (!gelukt) {
        // No exercise can be shown: the rest of the screen stays usable.
        lblZin->clear();
        lblWoord->clear();
        txtWoord->clear();
        PlaatsLabel();
        cmdControleer->setEnabled(false);
        return;
    }
    const Zinnenbank::Oefening& oefening = m_ronde.oefening();
    lblZin->setText(oefening.zin);
    pasZinAan();
    lblWoord->setText(oefening.woord);
    lblWoord->adjustSize();
    txtWoord->setText(oefening.code);
    PlaatsLabel();
}

void frmTaalpit::PlaatsLabel() {
    const int links = lblWoord->text().isEmpty() ? lblWoord->x() : lblWoord->x() + lblWoord->width();
    lblWoord2->move(links + m_indeling->pixelsX(120), lblWoord2->y());
}

void frmTaalpit::pasZinAan() {
    // A long sentence shrinks, down to 9 pt at the factor, until it fits between its left edge and
    // the right edge of the picture's frame; still too long there, it wraps onto a second line.
    const int ruimte = img01->geometry().right() + 1 - lblZin->x();
    lblZin->setWordWrap(false);
    m_indeling->letter(lblZin, Opmaak::arial(15.75, true));
    lblZin->adjustSize();
    for (double pt = 15.0; lblZin->width() > ruimte && pt >= 9.0; pt -= 0.75) {
        m_indeling->letter(lblZin, Opmaak::arial(pt, true));
        lblZin->adjustSize();
    }
    if (lblZin->width() > ruimte) {
        lblZin->setWordWrap(true);
        lblZin->resize(ruimte, lblZin->heightForWidth(ruimte));
    }
}

void frmTaalpit::toonBankMelding(const QString& tekst) {
    if (m_meldingenWachten) {
        if (!m_wachtendeMeldingen.contains(tekst))
            m_wachtendeMeldingen << tekst;
        return;
    }
    toonFout(tekst);
}

void frmTaalpit::laatMeldingenZien() {
    m_meldingenWachten = false;
    if (m_wachtendeMeldingen.isEmpty())
        return;
    // After the start-up step that calls this has closed the splash.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QStringList meldingen = std::exchange(m_wachtendeMeldingen, {});
            for (const QString& melding : meldingen)
                toonFout(melding);
        },
        Qt::QueuedConnection);
}

void frmTaalpit::toonFout(const QString& tekst) {
    d_.dialogen.melding(isVisible() ? this : nullptr, applicatieTitel(), tekst, Dialogen::Pictogram::Fout);
}

void frmTaalpit::BepaalWoordsoort() {
    m_ronde.bepaalWoordsoort(txtWoord->text());
}

void frmTaalpit::Controleer() {
    if (!cmdControleer->isEnabled() || !m_ronde.geldig())
        return;
    BepaalWoordsoort();
    cmdControleer->setEnabled(false);
    const Uitkomst uitkomst = m_ronde.beoordeel(txtAntwoord->text());
    // Kept before the sound and the verdict box: ending the program while they last loses nothing.
    m_ronde.legVast(uitkomst);
    const bool goed = uitkomst.goed;
    if (chkGeluid->isChecked())
        d_.geluid.speel(goed ? GeluidGoed : GeluidFout);
    const QString tekst = (goed ? QStringLiteral("Je hebt de JUISTE woordsoort gekozen.")
                                : QStringLiteral("Je hebt de woordsoort NIET JUIST gekozen.")) +
                          QStringLiteral("\r\n\r\n'") + lblWoord->text() + QStringLiteral("' is een ") +
                          WoordsoortNaam + QStringLiteral(".\r\n\r\nProbeer het volgende woord eens te benoemen.");
    // The line's reason stands below the verdict, and after a wrong answer why the chosen type
    // does not fit here; "Meer uitleg" opens the explanation of the right word type, and closing
    // it goes on as OK does.
    const QString waaromNiet =
        goed ? QString()
             : Verwarringen::gedeeld().waaromNiet(uitkomst.gevraagd, uitkomst.gekozen, uitkomst.woord.trimmed());
    if (d_.dialogen.oordeel(this, goed ? QStringLiteral("PRIMA !") : QStringLiteral("OEPS !"), tekst,
                            Verwarringen::toelichting(uitkomst.reden, waaromNiet))) {
        frmHelp2 uitleg(this);
        uitleg.toonSoort(uitkomst.gevraagd);
        uitleg.exec();
    }
    m_oordeel = goed ? 1 : 0;
    imgControle->setPixmap(goed ? imgGoed->pixmap() : imgFout->pixmap());
    imgControle->setAccessibleName(goed ? QStringLiteral("goed") : QStringLiteral("fout"));
    // The points: 1, or 2 at level 2, for a right answer outside a practice round.
    m_ronde.verwerk(uitkomst);
    const bool klaarMetOefenen = uitkomst.oefenen && !m_ronde.oefent();
    lblScore->setText(QString::number(Score));
    pasGetalAan();
    werkNamenBij();
    imgControle->show();
    // Practice answers leave the top-10 alone. The merge holds the file, which a whole class
    // may share; when another program holds it too long this merge is skipped.
    if (ScoreBestand::Slot slot; !uitkomst.oefenen && slot.vast()) {
        LeesScores();
        VoegScoreToe();
        SchrijfScores();
        LeesScores();
    }
    // The end of a practice round is said before the drill goes on.
    if (klaarMetOefenen)
        d_.dialogen.melding(this, applicatieTitel(), m_ronde.klaarTekst(), Dialogen::Pictogram::Informatie);
    VolgendeOefening();
}

void frmTaalpit::VolgendeOefening() {
    NieuweOefening();
    m_ronde.volgendBeeld();
    laadDier();
    cmdControleer->setFocus();
}

void frmTaalpit::LeesScores() {
    frmScores1* venster = TopTienVenster::haal();
    venster->lstScores->clear();
    // After a failed write the file holds the old table; the merged one in memory is shown.
    if (m_nietBewaard)
        m_nietBewaard = false;
    else
        ScoreBestand::lees(topTien);
    venster->lstScores->addItems(topTien.lijstRegels());
}

void frmTaalpit::VoegScoreToe() {
    if (Algemeen::SpelerNaam.isEmpty())
        Algemeen::SpelerNaam = Algemeen::standaardNaam();
    // The leading whole number of the score label.
    const QString tekst = lblScore->text().trimmed();
    qsizetype n = 0;
    while (n < tekst.size() && (tekst.at(n).isDigit() || (n == 0 && tekst.at(n) == u'-')))
        ++n;
    const double score = tekst.left(n).toDouble();
    topTien.voegScoreToe(Algemeen::SpelerNaam, score, Niveau);
}

void frmTaalpit::SchrijfScores() {
    QString fout;
    if (ScoreBestand::schrijf(topTien, &fout))
        return;
    m_nietBewaard = true;
    // Said once per run; the drill goes on and later failures are only logged.
    if (!m_nietBewaardGemeld) {
        m_nietBewaardGemeld = true;
        toonFout(fout);
    }
}

void frmTaalpit::paneelOpen(QWidget* paneel, bool open) {
    if (open) {
        // While a panel is open the keyboard stays out of the drill: the choices, and whatever
        // else lies under the panel, cannot be reached or changed.
        const QRect vlak = paneel->geometry();
        QList<QWidget*> kandidaten{cmdControleer, cmdHelp, imgResultaten, imgInfo,   imgMuziek,
                                   imgMuziek2,    imgHelp, imgInstellen,  imgSluiten};
        for (QWidget* w : kandidaten) {
            const QRect plek(w->mapTo(this, QPoint(0, 0)), w->size());
            if (plek.intersects(vlak) && w->focusPolicy() != Qt::NoFocus)
                m_bedekt.append({w, w->focusPolicy()});
        }
        for (auto* knop : optKeuze)
            if (knop->focusPolicy() != Qt::NoFocus)
                m_bedekt.append({knop, knop->focusPolicy()});
        for (const auto& [w, beleid] : m_bedekt)
            w->setFocusPolicy(Qt::NoFocus);
        return;
    }
    if (fraMuziek->isVisible() || fraInstellen2->isVisible())
        return;
    for (const auto& [w, beleid] : m_bedekt)
        w->setFocusPolicy(beleid);
    m_bedekt.clear();
}

void frmTaalpit::imgInstellen_Click() {
    fraInstellen2->show();
    fraInstellen3->show();
    fraInstellen2->raise();
    fraInstellen3->raise();
    paneelOpen(fraInstellen2, true);
    paneelOpen(fraInstellen3, true);
    opt1->isChecked() ? opt1->setFocus() : opt2->setFocus();
}

void frmTaalpit::cmdInstellen_Click() {
    fraInstellen2->hide();
    fraInstellen3->hide();
    paneelOpen(fraInstellen2, false);
    Laden();
    focusOpKeuzes();
}

void frmTaalpit::imgMuziek_Click() {
    MuziekAanUit();
}

void frmTaalpit::imgMuziek2_Click() {
    imgMuziek2->setEnabled(false);
    fraMuziek->show();
    fraMuziek->raise();
    paneelOpen(fraMuziek, true);
    for (auto* knop : optMuziek)
        if (knop->isChecked())
            knop->setFocus();
    if (!fraMuziek->focusWidget())
        cmdMuziekKeuze->setFocus();
}

void frmTaalpit::optMuziek_Click(int index) {
    if (frmMuziek* muziek = frmMuziek::instantie())
        muziek->zetTxtMuziek(optMuziek[index]->property("Tag").toString());
}

void frmTaalpit::cmdMuziekKeuze_Click() {
    fraMuziek->hide();
    imgMuziek2->setEnabled(true);
    paneelOpen(fraMuziek, false);
    KiesMuziek();
    focusOpKeuzes();
}

void frmTaalpit::imgHelp_Click() {
    frmHelp::toon();
}

void frmTaalpit::cmdHelp_Click() {
    frmHelp2 uitleg(this);
    uitleg.exec();
}

void frmTaalpit::closeEvent(QCloseEvent* e) {
    // A close by the window manager asks the closing question, as the close picture does; the
    // window only goes once the app layer has settled the closing flow.
    if (m_sluitenToegestaan) {
        QWidget::closeEvent(e);
        return;
    }
    e->ignore();
    qCDebug(lcAfsluiten) << "window manager asks to close the exercise window";
    QMetaObject::invokeMethod(this, &frmTaalpit::sluitenGevraagd, Qt::QueuedConnection);
}

void frmTaalpit::keyPressEvent(QKeyEvent* e) {
    const bool paneelOpen = fraMuziek->isVisible() || fraInstellen3->isVisible();
    const bool zonder = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!paneelOpen && zonder) {
        // Keys 1 to 9 and 0 choose the ten word types in their order on the screen.
        if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9) {
            const int plek = e->key() == Qt::Key_0 ? 9 : e->key() - Qt::Key_1;
            QRadioButton* knop = optKeuze[keuzeVolgorde()[plek]];
            knop->click();
            knop->setFocus(Qt::ShortcutFocusReason);
            return;
        }
        // Return on a choice presses "Juist ?".
        QWidget* focus = focusWidget();
        const bool opKeuze =
            !focus || focus == this || std::find(optKeuze.begin(), optKeuze.end(), focus) != optKeuze.end();
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && opKeuze) {
            if (cmdControleer->isEnabled())
                cmdControleer->click();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void frmTaalpit::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    herschik();
}

void frmTaalpit::herschik() {
    // The largest factor at which the work area fits, centred; a factor fixed by TAALPIT_SCHAAL
    // keeps the classic place at the top left.
    const bool vast = Twips::vasteFactor() > 0;
    const double factor = Twips::factorVoor(size());
    QPoint oorsprong;
    if (!vast)
        oorsprong = QPoint(std::max(0, (width() - qRound(Twips::WerkBreedte * factor / Twips::perPixelX())) / 2),
                           std::max(0, (height() - qRound(Twips::WerkHoogte * factor / Twips::perPixelY())) / 2));
    // The other windows follow the exercise window's factor.
    Twips::zetFactor(factor);
    if (qFuzzyCompare(factor, m_indeling->factor()) && oorsprong == m_indeling->oorsprong())
        return;
    m_indeling->pasToe(factor, oorsprong);
    // What depends on the new sizes: the owl's other frames, the sentence line, the pictures.
    QLabel* uil = animReeks_->element(0);
    for (int k = 1; uil && k < animReeks_->aantal(); ++k) {
        QLabel* frame = animReeks_->element(k);
        const QPoint plek = frame->property(AnimGif::PlekEigenschap).toPoint();
        frame->setGeometry(
            QRect(uil->pos() + QPoint(qRound(plek.x() * factor), qRound(plek.y() * factor)), uil->size()));
    }
    pasZinAan();
    PlaatsLabel();
    toonFocus();
    pasGetalAan();
    tekenBeelden();
    laadDier();
    if (geheugenTerug_)
        geheugenTerug_->start();
}

void frmTaalpit::pasGetalAan() {
    // At least the design width; wider, to the right, when the number needs it.
    for (QLabel* getal : {lblScore, lblAantalOef}) {
        const int ontwerp = m_indeling->pixelsX(615);
        getal->resize(std::max(ontwerp, getal->sizeHint().width()), getal->height());
    }
}

void frmTaalpit::tekenBeelden() {
    for (QToolButton* knop : {imgInfo, imgMuziek, imgMuziek2, imgHelp, imgInstellen, imgSluiten, imgResultaten}) {
        knop->setIcon(QIcon(Opmaak::ingebouwd(knop->property("Beeld").toString(), knop->size(), knop)));
        knop->setIconSize(knop->size());
    }
    imgGoed->setPixmap(Opmaak::ingebouwd(QStringLiteral("goed"), imgControle->size(), this));
    imgFout->setPixmap(Opmaak::ingebouwd(QStringLiteral("fout"), imgControle->size(), this));
    if (m_oordeel >= 0)
        imgControle->setPixmap(m_oordeel == 1 ? imgGoed->pixmap() : imgFout->pixmap());
}

void frmTaalpit::werkNamenBij() {
    // Read as one line: "Welk soort woord is vaak in de zin: Wij spelen vaak in het park."
    const QString vraag =
        lblZin->text().isEmpty()
            ? QString()
            : QStringLiteral("Welk soort woord is %1 in de zin: %2").arg(lblWoord->text(), lblZin->text());
    lblZin->setAccessibleName(vraag);
    fraKeuze->setAccessibleName(vraag);
    lblScore->setAccessibleName(QStringLiteral("je punten: %1").arg(lblScore->text()));
    lblAantalOef->setAccessibleName(QStringLiteral("oefening: %1").arg(lblAantalOef->text()));
}

void frmTaalpit::mousePressEvent(QMouseEvent* e) {
    // A click on the background asks the rolling help to close.
    frmHelp::sluitVerzoek();
    QWidget::mousePressEvent(e);
}

bool frmTaalpit::eventFilter(QObject* object, QEvent* event) {
    if (object == img01 && event->type() == QEvent::MouseButtonPress)
        frmHelp::sluitVerzoek();
    return QWidget::eventFilter(object, event);
}
