/*
 * Shows one pupil's results: a bar chart per word type that sets the share right since a session
 * or period began beside the share over all her answers, her three most frequent mix-ups with a
 * short test and an explanation button each, and a button to practise her wrong sentences.
 * ResultatenGrafiek keeps two tallies handed in through zet and derives every size and position
 * from font metrics in maten(), so sizeHint, staaf, tekstVak and paintEvent all agree.
 * frmResultaten builds its layout once, then vernieuw reads the source again whenever the message,
 * the period or the practise button changes. When the source is not open, the chart and mix-ups
 * are hidden and a message is shown in their place.
 */
#include "results/frmResultaten.h"

#include "help/Verwarringen.h"
#include "help/frmHelp2.h"
#include "platform/Opmaak.h"
#include "platform/Woordsoort.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kDonkerrood{192, 0, 0};
const QColor kNavy{0, 0, 128};
const QColor kBlauw{0, 0, 192};
const QColor kGeel{255, 255, 0};
const QColor kGroen{0, 255, 0};
const QColor kCyaan{0, 255, 255};

// The bar of this session in warm yellow, the bar of all sessions in the program's blue.
const QColor kSessieKleur{255, 190, 0};
const QColor kAllesKleur = kBlauw;
const QColor kSpoor = Qt::white;
const QColor kSpoorRand{150, 150, 150};
const QColor kStreep{236, 236, 236};
const QColor kGrijzeTekst{110, 110, 110};

using Opmaak::arial;

QFont naamFont() {
    return arial(12, true);
}
QFont tekstFont() {
    return arial(11, true);
}

// Builds a button with its colours; autoDefault is off so Enter goes to the dialog's default
// button rather than whichever button has focus, and the minimum width is the text plus four
// average characters (text 80 px, characters 7 px wide: 108 px).
QPushButton* knop(QWidget* ouder, const char* naam, const QString& tekst, const QFont& font, const QColor& kleur) {
    auto* k = new QPushButton(tekst, ouder);
    k->setObjectName(QString::fromLatin1(naam));
    k->setFont(font);
    Opmaak::knopKleur(k, kleur);
    Opmaak::tekstKleur(k, Qt::black);
    k->setAutoDefault(false);
    // Room on both sides of the text, whatever the style does.
    const QFontMetrics maat(font);
    k->setMinimumWidth(maat.horizontalAdvance(tekst) + 4 * maat.averageCharWidth());
    return k;
}

} // namespace

// ---- the bar chart ----

ResultatenGrafiek::ResultatenGrafiek(QWidget* ouder) : QWidget(ouder) {
    setObjectName(QStringLiteral("picGrafiek"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The tallies are stored by value; updateGeometry is needed because maten(), and so the size
// hints, depend on the length of the texts shown.
void ResultatenGrafiek::zet(const ResultatenBron::PerSoort& sessie, const ResultatenBron::PerSoort& alles) {
    m_sessie = sessie;
    m_alles = alles;
    // Longer counts need wider room after the bars.
    updateGeometry();
    update();
}

QColor ResultatenGrafiek::kleur(bool sessie) {
    return sessie ? kSessieKleur : kAllesKleur;
}

void ResultatenGrafiek::zetSessieKop(const QString& kop) {
    m_sessieKop = kop;
    update();
}

// Gap is one average character of the text font; the name column is the widest word type name plus
// two gaps; the text column fits at least three-digit counts, and the bar height is never below 8
// px.
ResultatenGrafiek::Maten ResultatenGrafiek::maten() const {
    const QFontMetrics naam(naamFont());
    const QFontMetrics tekst(tekstFont());
    int naamBreedte = 0;
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        naamBreedte = std::max(naamBreedte, naam.horizontalAdvance(Woordsoort::naam(s)));
    // Room for three-digit counts at least, and for every text shown now, however long.
    int tekstBreedte = tekst.horizontalAdvance(QStringLiteral("888 van 888 goed"));
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        for (bool sessie : {true, false})
            tekstBreedte = std::max(tekstBreedte, tekst.horizontalAdvance(this->tekst(s, sessie)));
    const int tussen = tekst.averageCharWidth();
    return {naamBreedte + 2 * tussen,
            tekstBreedte + tussen,
            // Rows a little tighter than the letters' spacing, so that the short tests under the
            // mix-ups still fit a screen of 800 x 600.
            std::max(naam.height(), tekst.height()) + tussen * 2 / 3,
            naam.height() + tussen,
            std::max(8, naam.height() - 4),
            tussen};
}

// Width is the name column, two halves each holding a text column and fifteen gaps, and one gap
// more; height is the heading plus one row per word type.
QSize ResultatenGrafiek::sizeHint() const {
    const Maten m = maten();
    return {m.naamBreedte + 2 * (m.tekstBreedte + 14 * m.tussen + m.tussen) + m.tussen,
            m.kop + Woordsoort::Aantal * m.rij};
}

// Same as sizeHint with nine gaps per half instead of fifteen, which leaves each bar room for at
// least eight gaps of length.
QSize ResultatenGrafiek::minimumSizeHint() const {
    const Maten m = maten();
    return {m.naamBreedte + 2 * (m.tekstBreedte + 8 * m.tussen + m.tussen) + m.tussen, sizeHint().height()};
}

// The width after the name column and one gap is split into two halves, session left and all
// answers right; a bar fills its half minus the text column and a gap, never shorter than one gap.
// Width 700, name column 100, gap 6, text 150: half 297, bar 141, session bar at x 100, other at x
// 403.
QRect ResultatenGrafiek::staaf(int soort, bool sessie) const {
    const Maten m = maten();
    const int kolom = (width() - m.naamBreedte - m.tussen) / 2;
    const int lengte = std::max(m.tussen, kolom - m.tekstBreedte - m.tussen);
    const int x = m.naamBreedte + (sessie ? 0 : kolom + m.tussen);
    const int y = m.kop + soort * m.rij + (m.rij - m.staafHoogte) / 2;
    return {x, y, lengte, m.staafHoogte};
}

// The text starts one gap after the bar's right edge and spans the whole row height, so it centres
// vertically like the name.
QRect ResultatenGrafiek::tekstVak(int soort, bool sessie) const {
    const Maten m = maten();
    const QRect spoor = staaf(soort, sessie);
    return {spoor.right() + m.tussen, m.kop + soort * m.rij, m.tekstBreedte, m.rij};
}

double ResultatenGrafiek::deel(int soort, bool sessie) const {
    const auto& t = (sessie ? m_sessie : m_alles).at(soort);
    // -1 marks a type with no answers, telling paintEvent to grey its text; 0 goed out of some
    // answers stays 0.
    return t.antwoorden > 0 ? double(t.goed) / t.antwoorden : -1;
}

QString ResultatenGrafiek::tekst(int soort, bool sessie) const {
    const auto& t = (sessie ? m_sessie : m_alles).at(soort);
    if (t.antwoorden <= 0)
        return QStringLiteral("nog niet");
    return QStringLiteral("%1 van %2 goed").arg(t.goed).arg(t.antwoorden);
}

// Draws the two headings, a light stripe on even rows, then per type its name and for both columns
// an empty track, the filled part and the count text.
void ResultatenGrafiek::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Maten m = maten();

    // Column headings over the bars, in the colour of their bars.
    p.setFont(naamFont());
    for (bool sessie : {true, false}) {
        const QRect s = staaf(0, sessie);
        const QRect kop(s.left(), 0, s.width() + m.tussen + m.tekstBreedte, m.kop);
        // The session heading uses a darker shade than its bar so it stays readable on the grey
        // background.
        p.setPen(sessie ? QColor(170, 110, 0) : kAllesKleur);
        p.drawText(kop, Qt::AlignLeft | Qt::AlignVCenter, sessie ? m_sessieKop : QStringLiteral("alle keren"));
    }

    for (int soort = 0; soort < Woordsoort::Aantal; ++soort) {
        const QRect rij(0, m.kop + soort * m.rij, width(), m.rij);
        if (soort % 2 == 0)
            p.fillRect(rij, kStreep);
        p.setFont(naamFont());
        p.setPen(kDonkerrood);
        p.drawText(QRect(0, rij.top(), m.naamBreedte - m.tussen, rij.height()), Qt::AlignRight | Qt::AlignVCenter,
                   Woordsoort::naam(soort));

        p.setFont(tekstFont());
        for (bool sessie : {true, false}) {
            const QRect spoor = staaf(soort, sessie);
            const double d = deel(soort, sessie);
            p.setPen(QPen(kSpoorRand, 1));
            p.setBrush(kSpoor);
            // Inset by half a pixel so the 1 px border falls on whole pixels under antialiasing.
            p.drawRoundedRect(QRectF(spoor).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            // Only a positive share gets a fill; zero right shows an empty track with a navy
            // count, no answers an empty track with grey "nog niet".
            if (d > 0) {
                QRectF vol(spoor);
                vol.setWidth(spoor.width() * d);
                p.setPen(Qt::NoPen);
                p.setBrush(kleur(sessie));
                p.drawRoundedRect(vol, 3, 3);
            }
            p.setPen(d < 0 ? kGrijzeTekst : kNavy);
            p.drawText(tekstVak(soort, sessie), Qt::AlignLeft | Qt::AlignVCenter, tekst(soort, sessie));
        }
    }
}

// ---- the window ----

frmResultaten::frmResultaten(const ResultatenBron& bron, const QString& naam, const QDateTime& sessieBegin, int niveau,
                             QWidget* ouder)
    : QDialog(ouder), m_bron(bron), m_naam(naam), m_sessieBegin(sessieBegin), m_niveau(niveau) {
    setObjectName(QStringLiteral("frmResultaten"));
    setWindowTitle(QStringLiteral("Mijn resultaten"));
    Opmaak::achtergrond(this, Opmaak::lichtgrijs);

    auto* vak = new QVBoxLayout(this);
    vak->setContentsMargins(18, 12, 18, 14);
    vak->setSpacing(8);

    // The name goes through eenRegel and the label is plain text, so a name is neither split over
    // lines nor read as markup.
    lblKop = Opmaak::label(this, "lblKop", QStringLiteral("Zo gaat het met %1").arg(Opmaak::eenRegel(naam)),
                           arial(18, true), kNavy);
    lblKop->setTextFormat(Qt::PlainText);
    vak->addWidget(lblKop);

    lblMelding = Opmaak::label(this, "lblMelding", QString(), arial(12, true), kDonkerrood);
    lblMelding->setTextFormat(Qt::PlainText);
    lblMelding->setWordWrap(true);
    lblMelding->hide();
    vak->addWidget(lblMelding);

    picGrafiek = new ResultatenGrafiek(this);
    vak->addWidget(picGrafiek);

    lblVerwisselKop =
        Opmaak::label(this, "lblVerwisselKop", QStringLiteral("Deze woordsoorten haal je het vaakst door elkaar:"),
                      arial(14, true), kNavy);
    vak->addSpacing(4);
    vak->addWidget(lblVerwisselKop);

    auto* rooster = new QGridLayout;
    rooster->setHorizontalSpacing(12);
    rooster->setVerticalSpacing(6);
    // Three rows, one per mix-up shown; object names carry the row index so each widget can be
    // found by name.
    for (int i = 0; i < 3; ++i) {
        lblVerwisseling[i] = Opmaak::label(this, "", QString(), arial(12, true), kBlauw);
        lblVerwisseling[i]->setObjectName(QStringLiteral("lblVerwisseling%1").arg(i));
        cmdUitleg[i] = knop(this, "", QStringLiteral("Uitleg"), arial(12), kGroen);
        cmdUitleg[i]->setObjectName(QStringLiteral("cmdUitleg%1").arg(i));
        // The row index is captured by value, so each button opens the explanation of its own row
        // as filled by the latest vernieuw.
        connect(cmdUitleg[i], &QPushButton::clicked, this, [this, i] { toonUitleg(i); });
        // Under the mix-up, in the same row as its button, the short test of its two types.
        lblToets[i] = Opmaak::label(this, "", QString(), arial(10), kNavy);
        lblToets[i]->setObjectName(QStringLiteral("lblToets%1").arg(i));
        lblToets[i]->setTextFormat(Qt::PlainText);
        lblToets[i]->setWordWrap(true);
        // Indents the test two average characters so it reads as belonging to the mix-up above it.
        lblToets[i]->setContentsMargins(QFontMetrics(lblToets[i]->font()).averageCharWidth() * 2, 0, 0, 0);
        auto* cel = new QVBoxLayout;
        cel->setSpacing(0);
        cel->addWidget(lblVerwisseling[i]);
        cel->addWidget(lblToets[i]);
        rooster->addLayout(cel, i, 0);
        rooster->addWidget(cmdUitleg[i], i, 1, Qt::AlignLeft | Qt::AlignVCenter);
    }
    rooster->setColumnStretch(0, 1);
    vak->addLayout(rooster);
    vak->addStretch(1);

    auto* knoppen = new QHBoxLayout;
    cmdOefenen = knop(this, "cmdOefenen", QStringLiteral("Oefen mijn fouten"), arial(15.75), kGeel);
    cmdSluiten = knop(this, "cmdSluiten", QStringLiteral("Sluiten"), arial(15.75), kCyaan);
    cmdSluiten->setDefault(true);
    for (QPushButton* k : {cmdOefenen, cmdSluiten})
        k->setMinimumHeight(QFontMetrics(k->font()).height() * 2);
    knoppen->addWidget(cmdOefenen);
    knoppen->addStretch(1);
    knoppen->addWidget(cmdSluiten);
    vak->addLayout(knoppen);

    connect(cmdSluiten, &QPushButton::clicked, this, &QDialog::accept);
    // The dialog is accepted and hidden before the signal goes out, so whoever starts the practice
    // does so with this window closed.
    connect(cmdOefenen, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT oefenFoutenGevraagd();
    });

    // Filling comes before resize, so the size hint already counts the texts and counts shown.
    vernieuw();
    resize(sizeHint());
}

// The two names fill %1 and %2 in one arg call and the count then fills the remaining %3: chosen
// type 2, asked type 0, 5 times gives "Je koos 5 keer" with the name of 2, "maar het was een" with
// the name of 0.
QString frmResultaten::verwisselZin(const ResultatenBron::Verwisseling& v) {
    return QStringLiteral("Je koos %3 keer %1, maar het was een %2.")
        .arg(Woordsoort::naam(v.gekozen), Woordsoort::naam(v.gevraagd))
        .arg(v.aantal);
}

void frmResultaten::vernieuw() {
    // Results that cannot be read are not shown as "nog niet" and praise: the window says so.
    const bool leesbaar = m_bron.isOpen();
    QString melding = m_melding;
    if (!leesbaar)
        melding = QStringLiteral("Je resultaten kunnen nu niet gelezen worden.") +
                  (m_melding.isEmpty() ? QString() : u' ' + m_melding);
    lblMelding->setText(melding);
    lblMelding->setVisible(!melding.isEmpty());
    picGrafiek->setVisible(leesbaar);
    lblVerwisselKop->setVisible(leesbaar);
    // The mix-ups are cleared too, so toonUitleg rejects every row while nothing can be read.
    if (!leesbaar) {
        m_verwisselingen.clear();
        for (int i = 0; i < 3; ++i) {
            lblVerwisseling[i]->hide();
            lblToets[i]->hide();
            cmdUitleg[i]->hide();
        }
        cmdOefenen->setEnabled(false);
        cmdOefenen->setToolTip(QString());
        return;
    }

    // Without a valid session begin the session tally is empty and every session bar says "nog
    // niet".
    picGrafiek->zet(m_sessieBegin.isValid() ? m_bron.perSoort(m_naam, m_sessieBegin) : ResultatenBron::PerSoort{},
                    m_bron.perSoort(m_naam));

    m_verwisselingen = m_bron.verwisselingen(m_naam, 3);
    for (int i = 0; i < 3; ++i) {
        const bool er = i < m_verwisselingen.size();
        lblVerwisseling[i]->setText(er ? verwisselZin(m_verwisselingen[i]) : QString());
        lblVerwisseling[i]->setVisible(er);
        cmdUitleg[i]->setVisible(er);
        // A test is shown only when Verwarringen has one for that pair; an empty one hides its
        // label.
        const QString toets =
            er ? Verwarringen::gedeeld().korteToets(m_verwisselingen[i].gevraagd, m_verwisselingen[i].gekozen)
               : QString();
        lblToets[i]->setText(toets.isEmpty() ? QString() : QStringLiteral("Toets: ") + toets);
        lblToets[i]->setVisible(!toets.isEmpty());
    }
    // With no mix-ups the first row praises her instead, with its button still hidden.
    if (m_verwisselingen.isEmpty()) {
        lblVerwisseling[0]->setText(QStringLiteral("Je hebt nog geen woordsoorten door elkaar gehaald. Goed zo!"));
        lblVerwisseling[0]->setVisible(true);
    }

    // Wrong sentences are counted only while the practise button is shown; otherwise the button is
    // disabled with the no-mistakes tooltip, and a count of 1 reads "zin", more "zinnen".
    const qsizetype teOefenen = m_oefenKnop ? m_bron.foutRegels(m_naam, m_niveau).size() : 0;
    cmdOefenen->setEnabled(teOefenen > 0);
    cmdOefenen->setToolTip(teOefenen > 0 ? QStringLiteral("%1 %2 om nog eens te oefenen")
                                               .arg(teOefenen)
                                               .arg(teOefenen == 1 ? QStringLiteral("zin") : QStringLiteral("zinnen"))
                                         : QStringLiteral("Je hebt geen fouten om te oefenen."));
}

// Each setter stores its value and rebuilds the whole window through vernieuw.
void frmResultaten::zetMelding(const QString& tekst) {
    m_melding = tekst;
    vernieuw();
}

void frmResultaten::toonOefenKnop(bool tonen) {
    m_oefenKnop = tonen;
    cmdOefenen->setVisible(tonen);
    vernieuw();
}

void frmResultaten::zetPeriode(const QDateTime& begin, const QString& kop) {
    m_sessieBegin = begin;
    picGrafiek->zetSessieKop(kop);
    vernieuw();
}

void frmResultaten::toonUitleg(int regel) {
    // Ignores rows beyond the mix-ups last read, such as a button still clicked after the list
    // shrank.
    if (regel < 0 || regel >= m_verwisselingen.size())
        return;
    // The explanation of the type she should have chosen.
    frmHelp2 uitleg(this);
    uitleg.toonSoort(m_verwisselingen[regel].gevraagd);
    uitleg.exec();
}
