#include "results/frmLeerkracht.h"

#include "platform/Dialogen.h"
#include "platform/Opmaak.h"
#include "platform/Woordsoort.h"
#include "results/ResultatenLezer.h"
#include "results/ResultatenServer.h"
#include "results/frmResultaten.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor kNavy{0, 0, 128};
const QColor kBlauw{0, 0, 192};
const QColor kGeel{255, 255, 0};
const QColor kCyaan{0, 255, 255};

// Cells are tinted by the share right, so the teacher sees at a glance where a pupil struggles.
const QColor kZwak{255, 205, 205};
const QColor kMatig{255, 240, 180};
const QColor kSterk{205, 240, 205};

constexpr int kDeel = Qt::UserRole;       // share right 0..1, -1 without answers
constexpr int kAantal = Qt::UserRole + 1; // number of answers

const QString kTitel = QStringLiteral("Overzicht voor de leerkracht");

// Sorts by share right, then by number of answers; cells without answers come first.
class Cel : public QTableWidgetItem {
public:
    explicit Cel(const ResultatenBron::Telling& t) : QTableWidgetItem(ResultatenTabel::cel(t)) {
        const double deel = t.antwoorden > 0 ? double(t.goed) / t.antwoorden : -1;
        setData(kDeel, deel);
        setData(kAantal, t.antwoorden);
        setTextAlignment(Qt::AlignCenter);
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (deel >= 0)
            setBackground(deel < 0.5 ? kZwak : deel < 0.75 ? kMatig : kSterk);
        else
            setForeground(QColor(130, 130, 130));
    }
    bool operator<(const QTableWidgetItem& ander) const override {
        const double a = data(kDeel).toDouble(), b = ander.data(kDeel).toDouble();
        return a != b ? a < b : data(kAantal).toInt() < ander.data(kAantal).toInt();
    }
};

// Names sort as a Dutch reader expects: case-insensitive, numbers by value.
class NaamCel : public QTableWidgetItem {
public:
    explicit NaamCel(const QString& naam) : QTableWidgetItem(naam) {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setForeground(QColor(192, 0, 0));
        setToolTip(QStringLiteral("Dubbelklik voor de resultaten van %1").arg(naam));
    }
    bool operator<(const QTableWidgetItem& ander) const override {
        static const QCollator volgorde = [] {
            QCollator c{QLocale(QLocale::Dutch, QLocale::Netherlands)};
            c.setCaseSensitivity(Qt::CaseInsensitive);
            c.setNumericMode(true);
            return c;
        }();
        return volgorde.compare(text(), ander.text()) < 0;
    }
};

// Headings in two lines where the names are long, so the columns stay narrow.
QString kopTekst(int soort) {
    static const std::array<const char*, Woordsoort::Aantal> koppen = {"zelfstandig\nnaamwoord",
                                                                       "bijvoeglijk\nnaamwoord",
                                                                       "werkwoord",
                                                                       "lidwoord",
                                                                       "voorzetsel",
                                                                       "bijwoord",
                                                                       "voegwoord",
                                                                       "voor-\nnaamwoord",
                                                                       "telwoord",
                                                                       "tussen-\nwerpsel"};
    return QString::fromLatin1(koppen[soort]);
}

QPushButton* knop(QWidget* ouder, const char* naam, const QString& tekst, const QColor& kleur) {
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QString::fromLatin1(naam));
    k->setFont(Opmaak::arial(12));
    Opmaak::knopKleur(k, kleur);
    Opmaak::tekstKleur(k, Qt::black);
    k->setAutoDefault(false);
    const QFontMetrics maat(k->font());
    k->setMinimumHeight(maat.height() * 2);
    // Room on both sides of the text, whatever the style does.
    k->setMinimumWidth(maat.horizontalAdvance(tekst) + 4 * maat.averageCharWidth());
    return k;
}

// A server is never read on the window's thread: it gets a reader of its own.
std::unique_ptr<ResultatenLezer> maakLezer(const ResultatenBron& bron) {
    if (const auto* server = dynamic_cast<const ResultatenServer*>(&bron))
        return std::make_unique<ResultatenLezer>(server->service(), server->termijnen());
    return std::make_unique<ResultatenLezer>(bron);
}

QString kiesBestand(QWidget* ouder, const QString& voorstel) {
    return QFileDialog::getSaveFileName(ouder, QStringLiteral("Bewaar als CSV"), voorstel,
                                        QStringLiteral("CSV-bestanden (*.csv)"));
}

} // namespace

frmLeerkracht::frmLeerkracht(const ResultatenBron& bron, Dialogen& dialogen, QWidget* ouder)
    : QDialog(ouder), m_eigenLezer(maakLezer(bron)), m_lezer(*m_eigenLezer), m_dialogen(dialogen),
      m_klok([] { return QDateTime::currentDateTime(); }), m_kiezer(kiesBestand) {
    bouw();
}

frmLeerkracht::frmLeerkracht(ResultatenLezer& lezer, Dialogen& dialogen, QWidget* ouder)
    : QDialog(ouder), m_lezer(lezer), m_dialogen(dialogen), m_klok([] { return QDateTime::currentDateTime(); }),
      m_kiezer(kiesBestand) {
    bouw();
}

frmLeerkracht::~frmLeerkracht() = default;

void frmLeerkracht::bouw() {
    setObjectName(QStringLiteral("frmLeerkracht"));
    setWindowTitle(kTitel);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Opmaak::achtergrond(this, Opmaak::lichtgrijs);

    auto* vak = new QVBoxLayout(this);
    vak->setContentsMargins(16, 12, 16, 14);
    vak->setSpacing(8);

    auto* bovenaan = new QHBoxLayout;
    lblKop = Opmaak::label(this, "lblKop", QStringLiteral("Goede antwoorden per leerling en woordsoort"),
                           Opmaak::arial(15.75, true), kNavy);
    bovenaan->addWidget(lblKop);
    bovenaan->addStretch(1);
    auto* lblPeriode = Opmaak::label(this, "lblPeriode", QStringLiteral("Periode:"), Opmaak::arial(12, true), kNavy);
    bovenaan->addWidget(lblPeriode);
    cboPeriode = new QComboBox(this);
    cboPeriode->setObjectName(QStringLiteral("cboPeriode"));
    cboPeriode->setFont(Opmaak::arial(12));
    cboPeriode->addItem(QStringLiteral("vandaag"), int(ResultatenTabel::Periode::Vandaag));
    cboPeriode->addItem(QStringLiteral("deze week"), int(ResultatenTabel::Periode::DezeWeek));
    cboPeriode->addItem(QStringLiteral("alles"), int(ResultatenTabel::Periode::Alles));
    cboPeriode->setCurrentIndex(2);
    lblPeriode->setBuddy(cboPeriode);
    bovenaan->addWidget(cboPeriode);
    vak->addLayout(bovenaan);

    tblOverzicht = new QTableWidget(0, kolomSamen + 1, this);
    tblOverzicht->setObjectName(QStringLiteral("tblOverzicht"));
    tblOverzicht->setFont(Opmaak::arial(10.5));
    QStringList koppen{QStringLiteral("Leerling")};
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        koppen << kopTekst(s);
    koppen << QStringLiteral("alle\nsoorten");
    tblOverzicht->setHorizontalHeaderLabels(koppen);
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        tblOverzicht->horizontalHeaderItem(s + 1)->setToolTip(Woordsoort::naam(s));
    tblOverzicht->horizontalHeader()->setFont(Opmaak::arial(10, true));
    tblOverzicht->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblOverzicht->horizontalHeader()->setStretchLastSection(true);
    tblOverzicht->verticalHeader()->hide();
    tblOverzicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblOverzicht->setSelectionMode(QAbstractItemView::SingleSelection);
    tblOverzicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblOverzicht->setAlternatingRowColors(false);
    tblOverzicht->setSortingEnabled(true);
    tblOverzicht->sortByColumn(0, Qt::AscendingOrder);
    vak->addWidget(tblOverzicht, 1);

    lblMelding = Opmaak::label(this, "lblMelding", QString(), Opmaak::arial(11, true), kBlauw);
    lblMelding->setTextFormat(Qt::PlainText);
    lblMelding->setWordWrap(true);
    vak->addWidget(lblMelding);

    auto* onderaan = new QHBoxLayout;
    cmdCsv = knop(this, "cmdCsv", QStringLiteral("Bewaar als CSV"), kGeel);
    cmdSluiten = knop(this, "cmdSluiten", QStringLiteral("Sluiten"), kCyaan);
    onderaan->addWidget(cmdCsv);
    onderaan->addStretch(1);
    onderaan->addWidget(cmdSluiten);
    vak->addLayout(onderaan);

    connect(cboPeriode, &QComboBox::currentIndexChanged, this, &frmLeerkracht::vernieuw);
    connect(tblOverzicht, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (const QTableWidgetItem* naam = tblOverzicht->item(index.row(), 0))
            toonLeerling(naam->text());
    });
    connect(cmdCsv, &QPushButton::clicked, this, &frmLeerkracht::cmdCsv_Click);
    connect(cmdSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_lezer, &ResultatenLezer::overzichtGelezen, this, &frmLeerkracht::toonOverzicht);
    connect(&m_lezer, &ResultatenLezer::leerlingGelezen, this, &frmLeerkracht::toonGelezenLeerling);

    zetKolombreedtes();
    vernieuw();

    // Wide enough for every column, within the screen.
    int breedte = 0;
    for (int k = 0; k < tblOverzicht->columnCount(); ++k)
        breedte += tblOverzicht->columnWidth(k);
    QSize maat(breedte + 2 * tblOverzicht->frameWidth() + tblOverzicht->verticalScrollBar()->sizeHint().width() +
                   vak->contentsMargins().left() + vak->contentsMargins().right(),
               560);
    maat.setWidth(std::max(maat.width(), 760));
    if (const QScreen* scherm = QGuiApplication::primaryScreen())
        maat = maat.boundedTo(scherm->availableGeometry().size());
    resize(maat);
}

void frmLeerkracht::zetKlok(Klok klok) {
    m_klok = std::move(klok);
    vernieuw();
}

void frmLeerkracht::zetBestandKiezer(BestandKiezer kiezer) {
    m_kiezer = std::move(kiezer);
}

ResultatenTabel::Periode frmLeerkracht::periode() const {
    return static_cast<ResultatenTabel::Periode>(cboPeriode->currentData().toInt());
}

QDateTime frmLeerkracht::periodeBegin() const {
    return ResultatenTabel::begin(periode(), m_klok());
}

void frmLeerkracht::vernieuw() {
    if (m_lezer.leestOpAchtergrond()) {
        lblMelding->setText(QStringLiteral("De resultaten worden opgehaald van %1 ...").arg(m_lezer.waar()));
        cmdCsv->setEnabled(false);
    }
    m_lezer.vraagOverzicht(periodeBegin());
}

void frmLeerkracht::toonOverzicht(int vraag, const QList<ResultatenBron::Leerling>& leerlingen,
                                  const QString& melding) {
    if (vraag != m_lezer.laatsteOverzichtVraag())
        return; // the teacher asked for another period meanwhile
    m_leerlingen = leerlingen;

    // Filling a sorted table moves rows while they are filled; sort once at the end.
    const int kolom = tblOverzicht->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder volgorde = tblOverzicht->horizontalHeader()->sortIndicatorOrder();
    tblOverzicht->setSortingEnabled(false);
    tblOverzicht->clearContents();
    tblOverzicht->setRowCount(int(m_leerlingen.size()));
    for (int rij = 0; rij < m_leerlingen.size(); ++rij) {
        const auto& l = m_leerlingen[rij];
        tblOverzicht->setItem(rij, 0, new NaamCel(l.naam));
        ResultatenBron::Telling samen;
        for (int s = 0; s < Woordsoort::Aantal; ++s) {
            tblOverzicht->setItem(rij, s + 1, new Cel(l.soorten[s]));
            samen.antwoorden += l.soorten[s].antwoorden;
            samen.goed += l.soorten[s].goed;
        }
        auto* samenCel = new Cel(samen);
        QFont vet = tblOverzicht->font();
        vet.setBold(true);
        samenCel->setFont(vet);
        tblOverzicht->setItem(rij, kolomSamen, samenCel);
    }
    tblOverzicht->setSortingEnabled(true);
    tblOverzicht->sortByColumn(kolom, volgorde);

    zetKolombreedtes();

    if (!melding.isEmpty())
        lblMelding->setText(melding);
    else if (m_leerlingen.isEmpty())
        lblMelding->setText(QStringLiteral("Er zijn in deze periode nog geen antwoorden gegeven."));
    else
        lblMelding->setText(
            QStringLiteral("Per woordsoort: het percentage goede antwoorden en (tussen haakjes) het aantal antwoorden. "
                           "Rood: minder dan de helft goed, geel: minder dan driekwart, groen: driekwart of meer. "
                           "Dubbelklik op een leerling voor haar of zijn grafiek."));
    m_rustMelding = lblMelding->text();
    cmdCsv->setEnabled(!m_leerlingen.isEmpty());
}

void frmLeerkracht::zetKolombreedtes() {
    // Every type column as wide as the widest cell could be, so a new period does not reshape them.
    const QFontMetrics maat(tblOverzicht->font());
    const QFontMetrics kop(tblOverzicht->horizontalHeader()->font());
    const int cel = maat.horizontalAdvance(QStringLiteral("100% (999)")) + 2 * maat.averageCharWidth();
    for (int k = 1; k < tblOverzicht->columnCount(); ++k) {
        int breed = cel;
        for (const QString& regel : tblOverzicht->horizontalHeaderItem(k)->text().split(u'\n'))
            breed = std::max(breed, kop.horizontalAdvance(regel) + 2 * kop.averageCharWidth());
        tblOverzicht->setColumnWidth(k, breed);
    }
    int naamBreedte = maat.horizontalAdvance(QStringLiteral("Leerling")) * 2;
    for (const auto& l : m_leerlingen)
        naamBreedte = std::max(naamBreedte, maat.horizontalAdvance(l.naam) + 2 * maat.averageCharWidth());
    tblOverzicht->setColumnWidth(0, std::min(naamBreedte, maat.averageCharWidth() * 30));
}

bool frmLeerkracht::bewaarCsv(const QString& pad) {
    QSaveFile bestand(pad);
    const QByteArray bytes = ResultatenTabel::csvOverzicht(m_leerlingen);
    if (!bestand.open(QIODevice::WriteOnly) || bestand.write(bytes) != bytes.size() || !bestand.commit()) {
        m_dialogen.melding(this, kTitel,
                           QStringLiteral("Het overzicht kan niet worden bewaard in \"%1\" (%2).")
                               .arg(QDir::toNativeSeparators(pad), bestand.errorString()),
                           Dialogen::Pictogram::Fout);
        return false;
    }
    lblMelding->setText(QStringLiteral("Bewaard in %1").arg(QDir::toNativeSeparators(pad)));
    return true;
}

void frmLeerkracht::cmdCsv_Click() {
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    const QString voorstel =
        map + QStringLiteral("/taalpit-resultaten-%1.csv").arg(m_klok().toString(QStringLiteral("yyyy-MM-dd")));
    const QString pad = m_kiezer(this, voorstel);
    if (!pad.isEmpty())
        bewaarCsv(pad);
}

void frmLeerkracht::toonLeerling(const QString& naam) {
    // The first bars show the period chosen here; with "alles", today.
    const bool alles = periode() == ResultatenTabel::Periode::Alles;
    m_gevraagdeLeerling = naam;
    m_gevraagdBegin = alles ? ResultatenTabel::begin(ResultatenTabel::Periode::Vandaag, m_klok()) : periodeBegin();
    m_gevraagdeKop = alles ? QStringLiteral("vandaag") : cboPeriode->currentText();
    if (m_lezer.leestOpAchtergrond())
        lblMelding->setText(QStringLiteral("De resultaten van %1 worden opgehaald ...").arg(naam));
    m_lezer.vraagLeerling(naam, m_gevraagdBegin);
}

void frmLeerkracht::toonGelezenLeerling(int vraag, const std::shared_ptr<const ResultatenBron>& bron,
                                        const QString& melding) {
    if (vraag != m_lezer.laatsteLeerlingVraag())
        return;
    if (!bron) {
        lblMelding->setText(melding);
        return;
    }
    if (m_lezer.leestOpAchtergrond())
        lblMelding->setText(m_rustMelding);
    frmResultaten venster(*bron, m_gevraagdeLeerling, QDateTime(), 0, this);
    venster.toonOefenKnop(false);
    venster.zetPeriode(m_gevraagdBegin, m_gevraagdeKop);
    venster.exec();
}
