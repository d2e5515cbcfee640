/*
 * Shows the teacher a table of every pupil's share of right answers per word type and for all
 * types together. Below it are a panel for the chosen pupil and buttons for CSV, PDF or printed
 * reports, the Laat oefenen dialog and wiping a pupil. All reading goes through a ResultatenLezer
 * that may answer at once or later from another thread. Each request returns a number, and an
 * arriving answer is dropped unless it matches the latest request of its kind, so a slow answer
 * never overwrites a newer choice. Answer lists come back on channels (panel, pupil report, class
 * report, Laat oefenen) that share antwoordenGelezen; each channel may post a wait text in
 * lblMelding, which klaarMetWachten swaps back to m_rustMelding.
 */
#include "results/frmLeerkracht.h"

#include "platform/Dialogen.h"
#include "platform/Opmaak.h"
#include "platform/Twips.h"
#include "platform/Woordsoort.h"
#include "results/LeerlingPaneel.h"
#include "results/Rapport.h"
#include "results/ResultatenLezer.h"
#include "results/ResultatenServer.h"
#include "results/frmLaatOefenen.h"
#include "results/frmResultaten.h"

#include <QCollator>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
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
const QColor kGroen{0, 255, 0};
const QColor kRoze{255, 192, 203};

// Cells are tinted by the share right, so the teacher sees at a glance where a pupil struggles.
const QColor kZwak{255, 205, 205};
const QColor kMatig{255, 240, 180};
const QColor kSterk{205, 240, 205};

// Sort keys kept on each cell. kDeel is the share right, or -1 for a cell without answers, which
// puts such cells before any real share when sorting upward; kAantal breaks ties.
constexpr int kDeel = Qt::UserRole;       // share right 0..1, -1 without answers
constexpr int kAantal = Qt::UserRole + 1; // number of answers

const QString kTitel = QStringLiteral("Overzicht voor de leerkracht");

// Sorts by share right, then by number of answers; cells without answers come first.
class Cel : public QTableWidgetItem {
public:
    // The text comes from ResultatenTabel::cel, and the tint follows the share. For example, 1 of
    // 4 right (0.25) gives kZwak, 2 of 4 (0.5) gives kMatig and 3 of 4 (0.75) gives kSterk. A cell
    // without answers gets grey text instead of a tint.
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
    // Compares the stored keys, not the shown text. With equal shares of 0.5, a cell of 2 out of 4
    // sorts before one of 4 out of 8.
    bool operator<(const QTableWidgetItem& ander) const override {
        const double a = data(kDeel).toDouble(), b = ander.data(kDeel).toDouble();
        return a != b ? a < b : data(kAantal).toInt() < ander.data(kAantal).toInt();
    }
};

// Names sort as a Dutch reader expects: case-insensitive, numbers by value.
class NaamCel : public QTableWidgetItem {
public:
    // Only enabled and selectable, without ItemIsEditable, so a double-click reaches the table's
    // activated signal, which opens the pupil.
    explicit NaamCel(const QString& naam) : QTableWidgetItem(naam) {
        setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setForeground(QColor(192, 0, 0));
        setToolTip(QStringLiteral("Dubbelklik voor de resultaten van %1").arg(naam));
    }
    bool operator<(const QTableWidgetItem& ander) const override {
        // Built once, on the first comparison, and reused for every sort. Numeric mode puts
        // "leerling 2" before "leerling 10".
        static const QCollator volgorde = [] {
            QCollator c{QLocale(QLocale::Dutch, QLocale::Netherlands)};
            c.setCaseSensitivity(Qt::CaseInsensitive);
            c.setNumericMode(true);
            return c;
        }();
        return volgorde.compare(text(), ander.text()) < 0;
    }
};

// Headings in two lines where the names are long, so the columns stay narrow; the short names
// of grammar books where even that does not fit.
QString kopTekst(int soort, bool kort) {
    // kort gives the short names from Woordsoort, used when the long headings do not fit.
    if (kort)
        return Woordsoort::kort(soort);
    // Indexed by type number. Each newline is where a heading breaks, and zetKolommen measures
    // each line on its own.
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

QPushButton* knop(QWidget* ouder, const char* naam, const QString& tekst, const QColor& kleur, double factor) {
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QString::fromLatin1(naam));
    k->setFont(Opmaak::arial(11.25 * factor));
    Opmaak::knopKleur(k, kleur);
    Opmaak::tekstKleur(k, Qt::black);
    k->setAutoDefault(false);
    const QFontMetrics maat(k->font());
    k->setMinimumHeight(maat.height() * 2);
    // Room on both sides of the text, whatever the style does.
    k->setMinimumWidth(maat.horizontalAdvance(tekst) + 3 * maat.averageCharWidth());
    return k;
}

// The default file dialog, for CSV or PDF by the proposed name.
QString kiesBestand(QWidget* ouder, const QString& voorstel) {
    // The suffix of the proposed name alone decides PDF or CSV, and with it both the title and the
    // filter. A cancel comes back as an empty string.
    const bool pdf = voorstel.endsWith(QLatin1String(".pdf"));
    return QFileDialog::getSaveFileName(
        ouder, pdf ? QStringLiteral("Bewaar als PDF") : QStringLiteral("Bewaar als CSV"), voorstel,
        pdf ? QStringLiteral("PDF-bestanden (*.pdf)") : QStringLiteral("CSV-bestanden (*.csv)"));
}

bool kiesPrinter(QPrinter& printer, QWidget* ouder) {
    // The dialog writes the chosen printer and its settings into printer. On cancel it returns
    // false and nothing is printed.
    QPrintDialog dialoog(&printer, ouder);
    dialoog.setWindowTitle(QStringLiteral("Afdrukken"));
    return dialoog.exec() == QDialog::Accepted;
}

// The answers shown under each choice of cboAntwoorden.
ResultatenBron::PerSoort zonderFocus(const ResultatenBron::Leerling& l) {
    // The ordinary counts minus those given under a focus, per type. For example, 10 answers with
    // 7 right, of which 4 with 3 right were under a focus, leave 6 answers with 4 right.
    ResultatenBron::PerSoort uit = l.soorten;
    for (int s = 0; s < Woordsoort::Aantal; ++s) {
        uit[s].antwoorden -= l.metFocus[s].antwoorden;
        uit[s].goed -= l.metFocus[s].goed;
    }
    return uit;
}

// A server is never read on the window's thread: it gets a reader of its own.
std::unique_ptr<ResultatenLezer> maakLezer(const ResultatenBron& bron) {
    // The returned reader is owned by the dialog through m_eigenLezer.
    if (const auto* server = dynamic_cast<const ResultatenServer*>(&bron))
        return std::make_unique<ResultatenLezer>(server->service(), server->termijnen());
    return std::make_unique<ResultatenLezer>(bron);
}

} // namespace

// Owns its reader: m_lezer binds to the object maakLezer just made, so this relies on m_eigenLezer
// being initialized before m_lezer. The settings are read once here; zetInstellingen can replace
// them.
frmLeerkracht::frmLeerkracht(const ResultatenBron& bron, Dialogen& dialogen, QWidget* ouder)
    : QDialog(ouder), m_eigenLezer(maakLezer(bron)), m_lezer(*m_eigenLezer), m_dialogen(dialogen),
      m_klok([] { return QDateTime::currentDateTime(); }), m_kiezer(&kiesBestand), m_afdrukker(&kiesPrinter),
      m_instellingen(KlasInstellingen::lees()), m_factor(Twips::factor()) {
    bouw();
}

// Borrows the reader, so the caller must keep it alive as long as the dialog; m_eigenLezer stays
// empty.
frmLeerkracht::frmLeerkracht(ResultatenLezer& lezer, Dialogen& dialogen, QWidget* ouder)
    : QDialog(ouder), m_lezer(lezer), m_dialogen(dialogen), m_klok([] { return QDateTime::currentDateTime(); }),
      m_kiezer(&kiesBestand), m_afdrukker(&kiesPrinter), m_instellingen(KlasInstellingen::lees()),
      m_factor(Twips::factor()) {
    bouw();
}

frmLeerkracht::~frmLeerkracht() = default;

// Builds the widgets, wires the reader's four signals and then asks for the first overview. The
// connects must come before vernieuw, because a reader that answers at once emits during that
// call.
void frmLeerkracht::bouw() {
    setObjectName(QStringLiteral("frmLeerkracht"));
    setWindowTitle(kTitel);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    Opmaak::achtergrond(this, Opmaak::lichtgrijs);
    const double f = m_factor;
    const auto px = [f](double n) { return qRound(n * f); };

    auto* vak = new QVBoxLayout(this);
    vak->setContentsMargins(px(12), px(10), px(12), px(10));
    vak->setSpacing(px(6));

    auto* bovenaan = new QHBoxLayout;
    bovenaan->setSpacing(px(6));
    lblKop = Opmaak::label(this, "lblKop", QStringLiteral("Goede antwoorden per leerling en woordsoort"),
                           Opmaak::arial(14.25 * f, true), kNavy);
    vak->addWidget(lblKop);
    auto* lblPeriode =
        Opmaak::label(this, "lblPeriode", QStringLiteral("&Periode:"), Opmaak::arial(11.25 * f, true), kNavy);
    bovenaan->addWidget(lblPeriode);
    cboPeriode = new QComboBox(this);
    cboPeriode->setObjectName(QStringLiteral("cboPeriode"));
    cboPeriode->setFont(Opmaak::arial(11.25 * f));
    // Each item carries its ResultatenTabel::Periode as data, which periode() reads back.
    cboPeriode->addItem(QStringLiteral("vandaag"), int(ResultatenTabel::Periode::Vandaag));
    cboPeriode->addItem(QStringLiteral("deze week"), int(ResultatenTabel::Periode::DezeWeek));
    cboPeriode->addItem(QStringLiteral("alles"), int(ResultatenTabel::Periode::Alles));
    // Starts on alles, the third item.
    cboPeriode->setCurrentIndex(2);
    lblPeriode->setBuddy(cboPeriode);
    bovenaan->addWidget(cboPeriode);
    bovenaan->addSpacing(px(6));
    auto* lblAntwoorden =
        Opmaak::label(this, "lblAntwoorden", QStringLiteral("&Antwoorden:"), Opmaak::arial(11.25 * f, true), kNavy);
    bovenaan->addWidget(lblAntwoorden);
    cboAntwoorden = new QComboBox(this);
    cboAntwoorden->setObjectName(QStringLiteral("cboAntwoorden"));
    cboAntwoorden->setFont(Opmaak::arial(11.25 * f));
    // The item data is the Antwoorden value that antwoordSoort reads. The tooltips below are set
    // by index, so they depend on this order.
    cboAntwoorden->addItem(QStringLiteral("gewone oefeningen"), int(Antwoorden::Oefeningen));
    cboAntwoorden->addItem(QStringLiteral("alleen met focus"), int(Antwoorden::MetFocus));
    cboAntwoorden->addItem(QStringLiteral("alleen zonder focus"), int(Antwoorden::ZonderFocus));
    cboAntwoorden->addItem(QStringLiteral("herhalingen van fouten"), int(Antwoorden::Herhalingen));
    cboAntwoorden->setItemData(0,
                               QStringLiteral("Alle antwoorden van de gewone oefeningen, zonder de herhalingen van "
                                              "fouten (Oefen mijn fouten)."),
                               Qt::ToolTipRole);
    cboAntwoorden->setItemData(1,
                               QStringLiteral("Alleen antwoorden die gegeven zijn terwijl er met Laat oefenen een "
                                              "keuze van woordsoorten gold."),
                               Qt::ToolTipRole);
    cboAntwoorden->setItemData(2, QStringLiteral("Alleen antwoorden zonder zo'n keuze."), Qt::ToolTipRole);
    cboAntwoorden->setItemData(3,
                               QStringLiteral("Alleen de antwoorden bij Oefen mijn fouten; die tellen elders niet "
                                              "mee."),
                               Qt::ToolTipRole);
    lblAntwoorden->setBuddy(cboAntwoorden);
    bovenaan->addWidget(cboAntwoorden);
    bovenaan->addStretch(1);
    vak->addLayout(bovenaan);

    // Column 0 holds the names, the next columns hold one type each, and the last, kolomSamen,
    // holds the totals.
    tblOverzicht = new QTableWidget(0, kolomSamen + 1, this);
    tblOverzicht->setObjectName(QStringLiteral("tblOverzicht"));
    // Eleven type columns side by side on an 800 pixel screen at the classic size.
    tblOverzicht->setFont(Opmaak::arial(8.25 * f));
    tblOverzicht->horizontalHeader()->setFont(Opmaak::arial(8.25 * f, true));
    // Fixed sections, so only zetKolommen sets the widths; the last column stretches over whatever
    // remains.
    tblOverzicht->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblOverzicht->horizontalHeader()->setStretchLastSection(true);
    tblOverzicht->verticalHeader()->hide();
    // Row height is one text line plus a small scaled gap.
    tblOverzicht->verticalHeader()->setDefaultSectionSize(QFontMetrics(tblOverzicht->font()).height() + px(6));
    tblOverzicht->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblOverzicht->setSelectionMode(QAbstractItemView::SingleSelection);
    tblOverzicht->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblOverzicht->setAlternatingRowColors(false);
    // Starts sorted by name, upward. vulTabel keeps whatever column and order the teacher picks
    // afterwards.
    tblOverzicht->setSortingEnabled(true);
    tblOverzicht->sortByColumn(0, Qt::AscendingOrder);
    // Room for at least five rows.
    tblOverzicht->setMinimumHeight(tblOverzicht->verticalHeader()->defaultSectionSize() * 5);
    vak->addWidget(tblOverzicht, 3);

    lblMelding = Opmaak::label(this, "lblMelding", QString(), Opmaak::arial(9.75 * f, true), kBlauw);
    lblMelding->setTextFormat(Qt::PlainText);
    lblMelding->setWordWrap(true);
    vak->addWidget(lblMelding);

    pnlLeerling = new LeerlingPaneel(f, this);
    vak->addWidget(pnlLeerling, 2);

    auto* onderaan = new QHBoxLayout;
    onderaan->setSpacing(px(6));
    cmdCsv = knop(this, "cmdCsv", QStringLiteral("Bewaar als CSV"), kGeel, f);
    cmdRapport = knop(this, "cmdRapport", QStringLiteral("Rapport…"), kGeel, f);
    cmdRapport->setToolTip(QStringLiteral("Een blad over de gekozen leerling, als PDF of op papier"));
    cmdKlasrapport = knop(this, "cmdKlasrapport", QStringLiteral("Klasrapport…"), kGeel, f);
    cmdKlasrapport->setToolTip(QStringLiteral("De tabel van de hele klas, als PDF of op papier"));
    cmdLaatOefenen = knop(this, "cmdLaatOefenen", QStringLiteral("Laat oefenen…"), kGroen, f);
    cmdLaatOefenen->setToolTip(QStringLiteral("Kies de woordsoorten die Taalpit de leerlingen laat oefenen"));
    cmdVergeet = knop(this, "cmdVergeet", QStringLiteral("Vergeet leerling…"), kRoze, f);
    cmdVergeet->setToolTip(QStringLiteral("Wist alle antwoorden van de gekozen leerling"));
    cmdSluiten = knop(this, "cmdSluiten", QStringLiteral("Sluiten"), kCyaan, f);
    for (QPushButton* k : {cmdCsv, cmdRapport, cmdKlasrapport, cmdLaatOefenen, cmdVergeet})
        onderaan->addWidget(k);
    onderaan->addStretch(1);
    onderaan->addWidget(cmdSluiten);
    vak->addLayout(onderaan);

    // A report goes to a file or to the printer.
    for (const bool klas : {false, true}) {
        auto* menu = new QMenu(this);
        menu->setFont(Opmaak::arial(11.25 * f));
        menu->addAction(QStringLiteral("Bewaar als PDF…"), this, [this, klas] {
            // The file name of a pupil's report carries the selected name, and that of the class
            // report carries none. An empty path means the chooser was cancelled.
            const QString pad = kiesPdf(klas ? QStringLiteral("klasrapport") : QStringLiteral("rapport"),
                                        klas ? QString() : geselecteerd());
            if (!pad.isEmpty())
                klas ? klasrapportPdf(pad) : rapportPdf(pad);
        });
        menu->addAction(QStringLiteral("Afdrukken…"), this, [this, klas] { drukRapport(klas); });
        (klas ? cmdKlasrapport : cmdRapport)->setMenu(menu);
    }

    // A new period needs a new read. Another kind of answers only refills the table from the
    // pupils already held.
    connect(cboPeriode, &QComboBox::currentIndexChanged, this, &frmLeerkracht::vernieuw);
    connect(cboAntwoorden, &QComboBox::currentIndexChanged, this, &frmLeerkracht::vulTabel);
    // activated fires on double-click or Enter. The name is taken from column 0 of that row,
    // whichever column was hit.
    connect(tblOverzicht, &QAbstractItemView::activated, this, [this](const QModelIndex& index) {
        if (const QTableWidgetItem* naam = tblOverzicht->item(index.row(), 0))
            toonLeerling(naam->text());
    });
    connect(tblOverzicht, &QTableWidget::itemSelectionChanged, this, &frmLeerkracht::toonGeselecteerd);
    connect(cmdCsv, &QPushButton::clicked, this, &frmLeerkracht::cmdCsv_Click);
    connect(cmdLaatOefenen, &QPushButton::clicked, this, &frmLeerkracht::laatOefenen);
    connect(cmdVergeet, &QPushButton::clicked, this, &frmLeerkracht::vergeetLeerling);
    connect(cmdSluiten, &QPushButton::clicked, this, &QDialog::accept);
    connect(&m_lezer, &ResultatenLezer::overzichtGelezen, this, &frmLeerkracht::toonOverzicht);
    connect(&m_lezer, &ResultatenLezer::leerlingGelezen, this, &frmLeerkracht::toonGelezenLeerling);
    connect(&m_lezer, &ResultatenLezer::antwoordenGelezen, this, &frmLeerkracht::antwoordenGelezen);
    connect(&m_lezer, &ResultatenLezer::vergeten, this, &frmLeerkracht::toonVergeten);

    vernieuw();

    // Sizes and centres the window only when Qt reports a primary screen.
    if (const QScreen* scherm = QGuiApplication::primaryScreen())
        pasAanScherm(scherm->availableGeometry());
}

void frmLeerkracht::pasAanScherm(const QRect& beschikbaar) {
    // Most of the screen, as the drill fills it; never more than there is. The table is wide, so
    // nearly the whole width.
    QSize maat(qRound(beschikbaar.width() * 0.94), qRound(beschikbaar.height() * 0.9));
    // With 1280 by 800 free, 0.94 and 0.9 give 1203 by 720. The minimum size hint can raise that,
    // and the free area then caps it.
    maat = maat.expandedTo(minimumSizeHint()).boundedTo(beschikbaar.size());
    resize(maat);
    // Centres within the free area: 1280 - 1203 = 77, halved to 38, and 800 - 720 = 80, halved to
    // 40. These offsets count from the area's top left, which need not be 0,0.
    move(beschikbaar.topLeft() +
         QPoint((beschikbaar.width() - maat.width()) / 2, (beschikbaar.height() - maat.height()) / 2));
    // The new width may switch between long and short headings.
    zetKolommen();
}

void frmLeerkracht::resizeEvent(QResizeEvent* gebeurtenis) {
    QDialog::resizeEvent(gebeurtenis);
    // Each resize can change whether the long headings fit.
    zetKolommen();
}

// Period starts depend on the clock, so a new clock rereads the overview.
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
    // The start of the chosen period, counted from m_klok, so an injected clock moves it.
    return ResultatenTabel::begin(periode(), m_klok());
}

void frmLeerkracht::zetAfdrukker(Afdrukker afdrukker) {
    m_afdrukker = std::move(afdrukker);
}

void frmLeerkracht::zetVergeter(Vergeter vergeter) {
    m_vergeter = std::move(vergeter);
}

void frmLeerkracht::zetInstellingen(const KlasInstellingen& instellingen) {
    m_instellingen = instellingen;
}

frmLeerkracht::Antwoorden frmLeerkracht::antwoordSoort() const {
    return static_cast<Antwoorden>(cboAntwoorden->currentData().toInt());
}

// Returns a reference. For ZonderFocus the counts are computed into the caller's hulp, which must
// therefore outlive the returned reference; the other kinds point into l itself. Oefeningen falls
// through to l.soorten.
const ResultatenBron::PerSoort& frmLeerkracht::getoond(const ResultatenBron::Leerling& l,
                                                       ResultatenBron::PerSoort& hulp) const {
    switch (antwoordSoort()) {
    case Antwoorden::MetFocus:
        return l.metFocus;
    case Antwoorden::ZonderFocus:
        hulp = zonderFocus(l);
        return hulp;
    case Antwoorden::Herhalingen:
        return l.herhaling;
    case Antwoorden::Oefeningen:
        break;
    }
    return l.soorten;
}

void frmLeerkracht::vernieuw() {
    // With a background reader the note shows, and CSV stays blocked until the overview arrives
    // and vulTabel enables it again. A reader that answers at once needs neither.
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
    m_leesMelding = melding;
    vulTabel();
}

void frmLeerkracht::vulTabel() {
    // The selection is kept by name, since clearing and sorting move rows.
    const QString gekozen = geselecteerd();
    // Filling a sorted table moves rows while they are filled; sort once at the end.
    const int kolom = tblOverzicht->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder volgorde = tblOverzicht->horizontalHeader()->sortIndicatorOrder();
    tblOverzicht->setSortingEnabled(false);
    // clearContents deletes the old items; the table owns every item set below.
    tblOverzicht->clearContents();
    tblOverzicht->setRowCount(int(m_leerlingen.size()));
    for (int rij = 0; rij < m_leerlingen.size(); ++rij) {
        const auto& l = m_leerlingen[rij];
        // Made fresh for each pupil, since getoond may return a reference into it.
        ResultatenBron::PerSoort hulp{};
        const ResultatenBron::PerSoort& soorten = getoond(l, hulp);
        tblOverzicht->setItem(rij, 0, new NaamCel(l.naam));
        // Totals over all types of the kind shown, placed in the bold last column.
        ResultatenBron::Telling samen;
        for (int s = 0; s < Woordsoort::Aantal; ++s) {
            tblOverzicht->setItem(rij, s + 1, new Cel(soorten[s]));
            samen.antwoorden += soorten[s].antwoorden;
            samen.goed += soorten[s].goed;
        }
        auto* samenCel = new Cel(samen);
        QFont vet = tblOverzicht->font();
        vet.setBold(true);
        samenCel->setFont(vet);
        tblOverzicht->setItem(rij, kolomSamen, samenCel);
    }
    // Turns sorting back on and restores the teacher's column and order in one pass.
    tblOverzicht->setSortingEnabled(true);
    tblOverzicht->sortByColumn(kolom, volgorde);
    zetKolommen();

    // A message from the reader wins over the empty-period note, which wins over the legend.
    if (!m_leesMelding.isEmpty())
        lblMelding->setText(m_leesMelding);
    else if (m_leerlingen.isEmpty())
        lblMelding->setText(QStringLiteral("Er zijn in deze periode nog geen antwoorden gegeven."));
    else
        lblMelding->setText(
            QStringLiteral("Per woordsoort: het percentage goede antwoorden en (tussen haakjes) het aantal antwoorden. "
                           "Rood: minder dan de helft goed, geel: minder dan driekwart, groen: driekwart of meer. "
                           "Dubbelklik op een leerling voor haar of zijn grafiek."));
    // This is the text klaarMetWachten restores after a wait.
    m_rustMelding = lblMelding->text();
    cmdCsv->setEnabled(!m_leerlingen.isEmpty());
    // Selects the same pupil again in her new row; if she is no longer listed, nothing is
    // selected.
    if (!gekozen.isEmpty())
        selecteer(gekozen);
    // Runs even without a selection, to update the buttons and clear the panel. A repeat for the
    // same pupil is cut short by the name check in toonGeselecteerd.
    toonGeselecteerd();
}

void frmLeerkracht::zetKolommen() {
    // Every type column as wide as its widest cell or heading, so the teacher sees all types at
    // once; where the full names do not fit the window, the short ones with the full name as tip.
    const QFontMetrics maat(tblOverzicht->font());
    const QFontMetrics kop(tblOverzicht->horizontalHeader()->font());
    // A margin of one and a half average characters: with characters 6 pixels wide, that is 9 (3 *
    // 6 / 2).
    const int ruimte = 3 * maat.averageCharWidth() / 2;
    int naamBreedte = maat.horizontalAdvance(QStringLiteral("Leerling")) + ruimte;
    for (const auto& l : m_leerlingen)
        naamBreedte = std::max(naamBreedte, maat.horizontalAdvance(l.naam) + ruimte);
    // Names are capped at 24 average characters, which is 144 pixels with 6 pixel characters, so a
    // long name cannot push the type columns out of view.
    naamBreedte = std::min(naamBreedte, maat.averageCharWidth() * 24);
    // Widths for all columns, with long or short headings. Each type column fits its widest cell,
    // its heading lines and at least "100% (99)".
    const auto breedtes = [&](bool kort) {
        QList<int> uit{naamBreedte};
        for (int k = 1; k < tblOverzicht->columnCount(); ++k) {
            int breed = maat.horizontalAdvance(QStringLiteral("100% (99)")) + ruimte;
            for (int r = 0; r < tblOverzicht->rowCount(); ++r)
                if (const QTableWidgetItem* c = tblOverzicht->item(r, k))
                    breed = std::max(breed, maat.horizontalAdvance(c->text()) + ruimte);
            const QString tekst = k == kolomSamen ? QStringLiteral("alle\nsoorten") : kopTekst(k - 1, kort);
            for (const QString& regel : tekst.split(u'\n'))
                breed = std::max(breed, kop.horizontalAdvance(regel) + ruimte);
            uit << breed;
        }
        return uit;
    };
    QList<int> lang = breedtes(false);
    int nodig = 0;
    for (int b : lang)
        nodig += b;
    // Uses the viewport once the table is visible and has a width. Before that, the room is
    // estimated from the dialog width less the frame and the layout margins.
    const int plaats = tblOverzicht->viewport()->width() > 0 && tblOverzicht->isVisible()
                           ? tblOverzicht->viewport()->width()
                           : width() - 2 * tblOverzicht->frameWidth() - layout()->contentsMargins().left() -
                                 layout()->contentsMargins().right();
    // Short headings are used only when the long widths together need more than the room. This is
    // worked out on every call, so widening the window brings the long headings back.
    m_korteKoppen = nodig > plaats;
    const QList<int> gekozen = m_korteKoppen ? breedtes(true) : lang;
    // The headings are set again each time, since the choice between short and long can change.
    QStringList koppen{QStringLiteral("Leerling")};
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        koppen << kopTekst(s, m_korteKoppen);
    koppen << QStringLiteral("alle\nsoorten");
    tblOverzicht->setHorizontalHeaderLabels(koppen);
    // The full name goes in as a tip, which matters most when the short headings show.
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        tblOverzicht->horizontalHeaderItem(s + 1)->setToolTip(Woordsoort::naam(s));
    tblOverzicht->horizontalHeaderItem(kolomSamen)->setToolTip(QStringLiteral("alle woordsoorten samen"));
    // The name column never narrower than its heading asks: bold text, margins and the sort arrow.
    for (int k = 0; k < gekozen.size(); ++k)
        tblOverzicht->setColumnWidth(
            k, k == 0 ? std::max(gekozen[k], tblOverzicht->horizontalHeader()->sectionSizeHint(0)) : gekozen[k]);
}

QString frmLeerkracht::geselecteerd() const {
    // With row selection, every cell of the row is in the list, and the first one's row gives the
    // name. Returns an empty string when nothing is selected.
    const QList<QTableWidgetItem*> rijen = tblOverzicht->selectedItems();
    for (const QTableWidgetItem* c : rijen)
        if (const QTableWidgetItem* naam = tblOverzicht->item(c->row(), 0))
            return naam->text();
    return QString();
}

void frmLeerkracht::selecteer(const QString& naam) {
    // Selects the first row with exactly this name; no match leaves the selection as it was.
    for (int r = 0; r < tblOverzicht->rowCount(); ++r)
        if (tblOverzicht->item(r, 0) && tblOverzicht->item(r, 0)->text() == naam) {
            tblOverzicht->selectRow(r);
            return;
        }
}

// Follows the table's selection: updates the buttons, then either clears the panel or asks for the
// chosen pupil's answers on the panel channel.
void frmLeerkracht::toonGeselecteerd() {
    const QString naam = geselecteerd();
    zetKnoppen();
    if (naam.isEmpty()) {
        // Clearing m_paneelVraag makes antwoordenGelezen drop a late answer for the earlier pupil.
        m_paneelVraag.clear();
        klaarMetWachten(KanaalPaneel);
        // With an empty table the panel stays blank, without the hint.
        pnlLeerling->leeg(m_leerlingen.isEmpty()
                              ? QString()
                              : QStringLiteral("Kies een leerling in de tabel om haar of zijn foute zinnen en weken "
                                               "te zien."));
        return;
    }
    // Nothing to do when she is already shown or her answers are on the way. This also absorbs the
    // repeat calls that come from selecting a row.
    if (naam == pnlLeerling->naam() || naam == m_paneelVraag)
        return;
    m_paneelVraag = naam;
    if (m_lezer.leestOpAchtergrond()) {
        const QString tekst = QStringLiteral("Bezig met lezen van de antwoorden van %1…").arg(naam);
        pnlLeerling->leeg(tekst);
        wacht(KanaalPaneel, tekst);
    }
    // Passes an invalid QDateTime as the begin. Her answers come back on KanaalPaneel to
    // antwoordenGelezen.
    m_lezer.vraagAntwoorden(KanaalPaneel, naam, QDateTime());
}

void frmLeerkracht::zetKnoppen() {
    // Report and wipe need a selected pupil. Each action stays off while its own request runs, so
    // only one of each kind is open at a time.
    const bool gekozen = !geselecteerd().isEmpty();
    cmdRapport->setEnabled(gekozen && !m_rapport.bezig);
    cmdKlasrapport->setEnabled(!m_leerlingen.isEmpty() && !m_klasrapport.bezig);
    cmdLaatOefenen->setEnabled(!m_verwisseldBezig);
    cmdVergeet->setEnabled(gekozen && m_vergeetVraag == 0);
}

void frmLeerkracht::wacht(int waarop, const QString& tekst) {
    // One wait text per channel. Several waits can be open, but only the latest text shows.
    m_wachtTekst[waarop] = tekst;
    lblMelding->setText(tekst);
}

void frmLeerkracht::klaarMetWachten(int waarop) {
    // The label goes back only when it still says this wait; another may have spoken since.
    if (!m_wachtTekst[waarop].isEmpty() && lblMelding->text() == m_wachtTekst[waarop])
        lblMelding->setText(m_rustMelding);
    m_wachtTekst[waarop].clear();
}

void frmLeerkracht::antwoordenGelezen(int kanaal, int vraag, const QList<Antwoord>& antwoorden,
                                      const QString& melding) {
    if (vraag != m_lezer.laatsteAntwoordenVraag(kanaal))
        return; // asked again meanwhile: this answer is of an earlier choice
    // The wait ends whatever the outcome.
    klaarMetWachten(kanaal);
    switch (kanaal) {
    case KanaalPaneel: {
        // The request is used up here, so a second answer for it would find no name.
        const QString naam = m_paneelVraag;
        m_paneelVraag.clear();
        if (naam.isEmpty() || naam != geselecteerd())
            return; // no pupil, or another one, is selected now
        // A failed read shows its message in the panel instead of her results.
        if (!melding.isEmpty())
            pnlLeerling->leeg(melding);
        else
            pnlLeerling->toon(naam, antwoorden, m_klok());
        return;
    }
    case KanaalRapport:
        maakRapport(m_rapport, antwoorden, melding);
        return;
    case KanaalKlas:
        maakRapport(m_klasrapport, antwoorden, melding);
        return;
    case KanaalVerwisseld: {
        // Only the answer to a pending Laat oefenen request opens the dialog, once.
        if (!m_verwisseldBezig)
            return;
        m_verwisseldBezig = false;
        zetKnoppen();
        // Without the answers there is no proposal, but the types can still be chosen.
        if (!melding.isEmpty())
            lblMelding->setText(melding);
        // On failure the pair stays default; the proposal is worked out only from a full set of
        // class answers.
        const Rapport::Paar paar = melding.isEmpty() ? Rapport::meestVerwisseld(antwoorden) : Rapport::Paar{};
        // Modal. The dialog writes the file itself, so on accept the file is read back to report
        // what it now holds; an empty list means the focus was removed.
        frmLaatOefenen dialoog(m_instellingen.oefenBestand(), m_instellingen.inKlasMap(), paar, m_dialogen, m_factor,
                               this);
        if (dialoog.exec() != QDialog::Accepted)
            return;
        const QList<int> nu = KlasInstellingen::leesOefenSoorten(m_instellingen.oefenBestand());
        QStringList namen;
        for (int soort : nu)
            namen << Woordsoort::naam(soort);
        lblMelding->setText(nu.isEmpty()
                                ? QStringLiteral("Taalpit vraagt weer alle woordsoorten.")
                                : QStringLiteral("Taalpit laat nu oefenen: %1. Dat geldt vanaf de volgende start.")
                                      .arg(namen.join(QStringLiteral(", "))));
        return;
    }
    }
}

// Proposes a file in the documents folder, or in home when there is none, named from the report
// kind, the pupil and today's date by m_klok.
QString frmLeerkracht::kiesPdf(const QString& soort, const QString& naam) {
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    // For example, naam " x/y " becomes "-x-y", so the proposal stays a single file,
    // taalpit-rapport-x-y-<day>.pdf, in that folder.
    QString deel = naam.isEmpty() ? QString() : u'-' + naam.simplified();
    // A name never makes a path of its own.
    deel.replace(u'/', u'-');
    deel.replace(u'\\', u'-');
    return m_kiezer(
        this,
        map + QStringLiteral("/taalpit-%1%2-%3.pdf").arg(soort, deel, m_klok().toString(QStringLiteral("yyyy-MM-dd"))));
}

namespace {

QString pdfFout(const QString& pad, const QString& reden) {
    return QStringLiteral("Het rapport kan niet worden bewaard in \"%1\" (%2).")
        .arg(QDir::toNativeSeparators(pad), reden);
}

} // namespace

bool frmLeerkracht::rapportPdf(const QString& pad) {
    // No selected pupil means no report.
    const QString naam = geselecteerd();
    if (naam.isEmpty())
        return false;
    Rapportvraag vraag;
    vraag.naam = naam;
    vraag.pad = pad;
    return vraagRapport(KanaalRapport, std::move(vraag));
}

bool frmLeerkracht::klasrapportPdf(const QString& pad) {
    Rapportvraag vraag;
    // The class report takes its pupils from the table as it is at request time; vraagRapport
    // copies them.
    vraag.klas = true;
    vraag.pad = pad;
    return vraagRapport(KanaalKlas, std::move(vraag));
}

bool frmLeerkracht::drukRapport(bool klas) {
    const QString naam = geselecteerd();
    if (!klas && naam.isEmpty())
        return false;
    // Shared so the request can keep the printer until the answers arrive, which from a server is
    // later. The page is A4, in landscape for the class table.
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(klas ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer->setDocName(klas ? QStringLiteral("Klasrapport woordsoorten")
                             : QStringLiteral("Rapport woordsoorten: %1").arg(naam));
    // Cancelling the printer dialog makes no request.
    if (!m_afdrukker(*printer, this))
        return false;
    Rapportvraag vraag;
    vraag.klas = klas;
    vraag.naam = klas ? QString() : naam;
    vraag.printer = std::move(printer);
    return vraagRapport(klas ? KanaalKlas : KanaalRapport, std::move(vraag));
}

// A new request replaces whatever the channel held. The period start and now are fixed here, so
// the report matches the period chosen when it was asked for, even if the answers come late.
bool frmLeerkracht::vraagRapport(int kanaal, Rapportvraag vraag) {
    Rapportvraag& plek = kanaal == KanaalKlas ? m_klasrapport : m_rapport;
    vraag.bezig = true;
    vraag.van = periodeBegin();
    vraag.nu = m_klok();
    if (vraag.klas)
        vraag.leerlingen = m_leerlingen; // the table shown now
    plek = std::move(vraag);
    // Disables the report button of this kind until maakRapport finishes.
    zetKnoppen();
    if (m_lezer.leestOpAchtergrond())
        wacht(kanaal, plek.klas ? QStringLiteral("Bezig met lezen voor het klasrapport…")
                                : QStringLiteral("Bezig met lezen voor het rapport van %1…").arg(plek.naam));
    // Her report sets the period against all her earlier answers; the class's needs the period only.
    if (plek.klas)
        m_lezer.vraagAntwoorden(kanaal, QString(), plek.van);
    else
        m_lezer.vraagAntwoorden(kanaal, plek.naam, QDateTime());
    // From the local store the report is made by now; from a server it is under way.
    return plek.bezig || plek.gelukt;
}

// Runs once per request. The request is moved out and the channel reset before anything can fail,
// so the button comes back even after an error. Only on success is gelukt set on the fresh
// request, which is what vraagRapport reads when the answer came at once.
void frmLeerkracht::maakRapport(Rapportvraag& plek, const QList<Antwoord>& antwoorden, const QString& melding) {
    if (!plek.bezig)
        return;
    const Rapportvraag vraag = std::move(plek);
    plek = Rapportvraag{};
    zetKnoppen();
    if (!melding.isEmpty()) {
        m_dialogen.melding(this, kTitel, QStringLiteral("Het rapport is niet gemaakt. %1").arg(melding),
                           Dialogen::Pictogram::Fout);
        lblMelding->setText(melding);
        return;
    }
    const auto klasrapport = [&] { return Rapport::klasrapport(vraag.leerlingen, antwoorden, vraag.van, vraag.nu); };
    const auto leerlingrapport = [&] { return Rapport::leerlingrapport(vraag.naam, antwoorden, vraag.van, vraag.nu); };
    if (vraag.printer) {
        if (vraag.klas)
            Rapport::tekenKlas(*vraag.printer, klasrapport());
        else
            Rapport::tekenLeerling(*vraag.printer, leerlingrapport());
        // QPrinter reports a failure only through its state after drawing.
        if (vraag.printer->printerState() == QPrinter::Error) {
            m_dialogen.melding(this, kTitel, QStringLiteral("Het afdrukken is niet gelukt."),
                               Dialogen::Pictogram::Fout);
            return;
        }
        lblMelding->setText(vraag.klas ? QStringLiteral("Klasrapport naar de printer gestuurd.")
                                       : QStringLiteral("Rapport van %1 naar de printer gestuurd.").arg(vraag.naam));
        plek.gelukt = true;
        return;
    }
    QString fout;
    const bool gelukt = vraag.klas ? Rapport::pdfKlas(vraag.pad, klasrapport(), &fout)
                                   : Rapport::pdfLeerling(vraag.pad, leerlingrapport(), &fout);
    if (!gelukt) {
        m_dialogen.melding(this, kTitel, pdfFout(vraag.pad, fout), Dialogen::Pictogram::Fout);
        return;
    }
    lblMelding->setText(
        vraag.klas
            ? QStringLiteral("Klasrapport bewaard in %1").arg(QDir::toNativeSeparators(vraag.pad))
            : QStringLiteral("Rapport van %1 bewaard in %2").arg(vraag.naam, QDir::toNativeSeparators(vraag.pad)));
    plek.gelukt = true;
}

// Allows one request at a time. The answers come back on KanaalVerwisseld, which opens the dialog.
void frmLeerkracht::laatOefenen() {
    if (m_verwisseldBezig)
        return;
    // The proposal is the pair the class mixed up most in the period.
    m_verwisseldBezig = true;
    zetKnoppen();
    if (m_lezer.leestOpAchtergrond())
        wacht(KanaalVerwisseld, QStringLiteral("Bezig met lezen van de antwoorden van de klas…"));
    // Asks for the whole class's answers since the period began, hence no name.
    m_lezer.vraagAntwoorden(KanaalVerwisseld, QString(), periodeBegin());
}

// Asks for confirmation and starts the wipe. Only one wipe runs at a time, marked by a nonzero
// m_vergeetVraag.
void frmLeerkracht::vergeetLeerling() {
    const QString naam = geselecteerd();
    if (naam.isEmpty() || m_vergeetVraag != 0)
        return;
    const auto antwoord = m_dialogen.vraagJaNee(
        this, QStringLiteral("Vergeet leerling"),
        QStringLiteral("Alle antwoorden van %1 worden gewist: op deze computer, in de klasmap en op de schoolserver, "
                       "voor zover die er zijn. Dat kan niet ongedaan worden gemaakt.\n\nWeet je het zeker?")
            .arg(naam),
        Dialogen::Pictogram::Informatie);
    if (antwoord != Dialogen::Antwoord::Ja)
        return;
    // The server may take seconds: it runs off this thread, and the window stays usable meanwhile.
    ResultatenLezer::Vergeter taak;
    // An injected vergeter takes only the name and ignores the watcher. Otherwise
    // Vergeten::vergeet runs with a copy of the settings captured by value, since the task runs on
    // another thread.
    if (m_vergeter)
        taak = [vergeter = m_vergeter](const QString& wie, const std::shared_ptr<ServerWachter>&) {
            return vergeter(wie);
        };
    else
        taak = [klas = m_instellingen](const QString& wie, const std::shared_ptr<ServerWachter>& wachter) {
            return Vergeten::vergeet(wie, klas, QString(), wachter);
        };
    // toonVergeten matches the returned number; kWissen is the wait slot for this work.
    m_vergeetVraag = m_lezer.vraagVergeten(naam, std::move(taak));
    zetKnoppen();
    wacht(kWissen, QStringLiteral("Bezig met wissen…"));
}

// Only the answer to the running wipe counts. The first line of the summary goes to the label, and
// the whole summary to a message with the error icon unless every place succeeded.
void frmLeerkracht::toonVergeten(int vraag, const QString& naam, const QList<Vergeten::Plaats>& plaatsen) {
    if (vraag != m_vergeetVraag)
        return;
    m_vergeetVraag = 0;
    klaarMetWachten(kWissen);
    zetKnoppen();
    const QString verslag = Vergeten::verslag(naam, plaatsen);
    lblMelding->setText(verslag.section(u'\n', 0, 0));
    m_dialogen.melding(this, QStringLiteral("Vergeet leerling"), verslag,
                       Vergeten::allesGelukt(plaatsen) ? Dialogen::Pictogram::Informatie : Dialogen::Pictogram::Fout);
    // Her panel is emptied and the table reread, as her answers are gone.
    pnlLeerling->leeg(QString());
    m_paneelVraag.clear();
    vernieuw();
    // Set again because vernieuw, and a refill that comes at once, write the label themselves.
    lblMelding->setText(verslag.section(u'\n', 0, 0));
}

bool frmLeerkracht::bewaarCsv(const QString& pad) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any existing file as it was.
    QSaveFile bestand(pad);
    // The table as shown: the kind of answers chosen.
    QList<ResultatenBron::Leerling> getoonde = m_leerlingen;
    // The CSV holds the kind of answers chosen in cboAntwoorden: each pupil's soorten is swapped
    // for the shown counts before conversion.
    for (auto& l : getoonde) {
        ResultatenBron::PerSoort hulp{};
        l.soorten = getoond(l, hulp);
    }
    const QByteArray bytes = ResultatenTabel::csvOverzicht(getoonde);
    // A failed open, a short write and a failed commit all lead to the same message, with
    // errorString as the reason.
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
    // Uses the documents folder, or home when the platform gives none.
    QString map = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (map.isEmpty())
        map = QDir::homePath();
    const QString voorstel =
        map + QStringLiteral("/taalpit-resultaten-%1.csv").arg(m_klok().toString(QStringLiteral("yyyy-MM-dd")));
    // Goes through m_kiezer, so a replaced chooser decides the path; an empty path means
    // cancelled.
    const QString pad = m_kiezer(this, voorstel);
    if (!pad.isEmpty())
        bewaarCsv(pad);
}

void frmLeerkracht::toonLeerling(const QString& naam) {
    // The first bars show the period chosen here; with "alles", today.
    const bool alles = periode() == ResultatenTabel::Periode::Alles;
    // Remembered for when the answer arrives, since toonGelezenLeerling builds the window from
    // these.
    m_gevraagdeLeerling = naam;
    m_gevraagdBegin = alles ? ResultatenTabel::begin(ResultatenTabel::Periode::Vandaag, m_klok()) : periodeBegin();
    m_gevraagdeKop = alles ? QStringLiteral("vandaag") : cboPeriode->currentText();
    if (m_lezer.leestOpAchtergrond())
        lblMelding->setText(QStringLiteral("De resultaten van %1 worden opgehaald ...").arg(naam));
    m_lezer.vraagLeerling(naam, m_gevraagdBegin);
}

void frmLeerkracht::toonGelezenLeerling(int vraag, const std::shared_ptr<const ResultatenBron>& bron,
                                        const QString& melding) {
    // Drops stale answers for an earlier pupil.
    if (vraag != m_lezer.laatsteLeerlingVraag())
        return;
    // No source means the read failed, so its message goes to the label.
    if (!bron) {
        lblMelding->setText(melding);
        return;
    }
    if (m_lezer.leestOpAchtergrond())
        lblMelding->setText(m_rustMelding);
    // Modal, with the drill button hidden and the chosen period preset.
    frmResultaten venster(*bron, m_gevraagdeLeerling, QDateTime(), 0, this);
    venster.toonOefenKnop(false);
    venster.zetPeriode(m_gevraagdBegin, m_gevraagdeKop);
    venster.exec();
}
