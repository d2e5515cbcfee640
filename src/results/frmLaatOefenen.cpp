/*
 * Builds the dialog where the teacher ticks the word types to drill, and writes that choice
 * through KlasInstellingen into the settings file it is given. The constructor reads the current
 * choice from that file to pre-tick the boxes. Every toggle then rechecks whether Bewaren may be
 * pressed. Both Bewaren and Alle woordsoorten go through bewaar, and the dialog closes with accept
 * only when the write succeeded. When a pair the class confuses is passed in, it is offered as a
 * one-click proposal.
 */
#include "results/frmLaatOefenen.h"

#include "platform/Dialogen.h"
#include "platform/Indeling.h"
#include "platform/Opmaak.h"
#include "platform/Woordsoort.h"
#include "results/KlasInstellingen.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kNavy{0, 0, 128};
const QColor kBlauw{0, 0, 192};
const QString kTitel = QStringLiteral("Laat oefenen");

} // namespace

// m_paar is kept so the proposal button can still tick the pair after construction. m_dialogen is
// held by reference, so the Dialogen object must outlive the dialog.
frmLaatOefenen::frmLaatOefenen(const QString& bestand, bool voorKlas, const Rapport::Paar& klasPaar, Dialogen& dialogen,
                               double factor, QWidget* ouder)
    : QDialog(ouder), m_bestand(bestand), m_paar(klasPaar), m_dialogen(dialogen) {
    setObjectName(QStringLiteral("frmLaatOefenen"));
    setWindowTitle(kTitel);
    Opmaak::achtergrond(this, Opmaak::lichtgrijs);
    // Scales design sizes by the display factor: with factor 1.5, a 16 pixel margin becomes 24.
    const auto px = [factor](double n) { return qRound(n * factor); };

    auto* vak = new QVBoxLayout(this);
    vak->setContentsMargins(px(16), px(12), px(16), px(14));
    vak->setSpacing(px(8));

    lblUitleg = Opmaak::label(
        this, "lblUitleg",
        QStringLiteral("Vink de woordsoorten aan die de leerlingen gaan oefenen (minstens twee). Taalpit vraagt dan "
                       "alleen zinnen met die woordsoorten, op beide niveaus, vanaf de volgende start. %1\n%2")
            .arg(voorKlas ? QStringLiteral("Dit geldt voor de hele klas, bewaard in:")
                          : QStringLiteral("Dit geldt voor wie op deze computer met deze gebruiker werkt, bewaard in:"),
                 QDir::toNativeSeparators(bestand)),
        Opmaak::arial(11 * factor), kNavy);
    lblUitleg->setWordWrap(true);
    lblUitleg->setTextFormat(Qt::PlainText);
    vak->addWidget(lblUitleg);

    auto* rooster = new QGridLayout;
    rooster->setHorizontalSpacing(px(18));
    rooster->setVerticalSpacing(px(4));
    // The saved choice. An empty list means no focus is set, which also disables Alle woordsoorten
    // further down.
    const QList<int> nu = KlasInstellingen::leesOefenSoorten(bestand);
    for (int s = 0; s < Woordsoort::Aantal; ++s) {
        chkSoort[s] = new QCheckBox(Woordsoort::naam(s), this);
        chkSoort[s]->setObjectName(QStringLiteral("chkSoort%1").arg(s));
        chkSoort[s]->setFont(Opmaak::arial(12 * factor, true));
        chkSoort[s]->setStyle(Indeling::merkStijl());
        // Pre-ticks the saved types. toggled is connected only afterwards, so these setChecked
        // calls do not run werkBij; it runs once at the end instead.
        chkSoort[s]->setChecked(nu.contains(s));
        connect(chkSoort[s], &QCheckBox::toggled, this, &frmLaatOefenen::werkBij);
        // Fills columns of five from top to bottom: type 7 goes to row 2 (7 % 5) and column 1 (7 /
        // 5).
        rooster->addWidget(chkSoort[s], s % 5, s / 5);
    }
    vak->addLayout(rooster);

    auto* voorstel = new QHBoxLayout;
    lblVoorstel = Opmaak::label(this, "lblVoorstel", QString(), Opmaak::arial(11 * factor, true), kBlauw);
    lblVoorstel->setWordWrap(true);
    cmdVoorstel = new QPushButton(QStringLiteral("Vink die twee aan"), this);
    cmdVoorstel->setObjectName(QStringLiteral("cmdVoorstel"));
    cmdVoorstel->setFont(Opmaak::arial(11 * factor));
    cmdVoorstel->setAutoDefault(false);
    // A negative a means no pair was found, so the proposal line and its button stay hidden.
    if (klasPaar.a >= 0) {
        lblVoorstel->setText(QStringLiteral("De klas haalt het vaakst %1 en %2 door elkaar.")
                                 .arg(Woordsoort::naam(klasPaar.a), Woordsoort::naam(klasPaar.b)));
    } else {
        lblVoorstel->hide();
        cmdVoorstel->hide();
    }
    // Unticks every other type. Each change fires toggled, so werkBij enables Bewaren once both of
    // the pair are ticked.
    connect(cmdVoorstel, &QPushButton::clicked, this, [this] {
        for (int s = 0; s < Woordsoort::Aantal; ++s)
            chkSoort[s]->setChecked(s == m_paar.a || s == m_paar.b);
    });
    voorstel->addWidget(lblVoorstel, 1);
    voorstel->addWidget(cmdVoorstel);
    vak->addLayout(voorstel);
    vak->addStretch(1);

    auto* knoppen = new QHBoxLayout;
    const auto knop = [&](const char* naam, const QString& tekst, const QColor& kleur) {
        auto* k = new QPushButton(tekst, this);
        k->setObjectName(QString::fromLatin1(naam));
        k->setFont(Opmaak::arial(12 * factor));
        Opmaak::knopKleur(k, kleur);
        Opmaak::tekstKleur(k, Qt::black);
        k->setAutoDefault(false);
        const QFontMetrics maat(k->font());
        k->setMinimumHeight(maat.height() * 2);
        k->setMinimumWidth(maat.horizontalAdvance(tekst) + 4 * maat.averageCharWidth());
        return k;
    };
    cmdBewaren = knop("cmdBewaren", QStringLiteral("Bewaren"), QColor(0, 255, 0));
    cmdGeenFocus = knop("cmdGeenFocus", QStringLiteral("Alle woordsoorten"), QColor(255, 255, 0));
    cmdGeenFocus->setToolTip(QStringLiteral("Haalt de keuze weg: Taalpit vraagt weer alle woordsoorten."));
    cmdAnnuleren = knop("cmdAnnuleren", QStringLiteral("Annuleren"), QColor(0, 255, 255));
    knoppen->addWidget(cmdBewaren);
    knoppen->addWidget(cmdGeenFocus);
    knoppen->addStretch(1);
    knoppen->addWidget(cmdAnnuleren);
    vak->addLayout(knoppen);

    connect(cmdBewaren, &QPushButton::clicked, this, [this] {
        if (bewaar())
            accept();
    });
    connect(cmdGeenFocus, &QPushButton::clicked, this, [this] {
        if (bewaar(true))
            accept();
    });
    connect(cmdAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
    // Removing the focus only makes sense when one is saved now.
    cmdGeenFocus->setEnabled(!nu.isEmpty());
    // Sets the first state of Bewaren, since no toggle has fired yet.
    werkBij();
}

// Ticked boxes as type numbers, in rising order.
QList<int> frmLaatOefenen::gekozen() const {
    QList<int> uit;
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        if (chkSoort[s]->isChecked())
            uit << s;
    return uit;
}

void frmLaatOefenen::werkBij() {
    // Bewaren stays off, with a tip saying why, until at least two types are ticked; with one
    // ticked type the tip still shows.
    cmdBewaren->setEnabled(gekozen().size() >= 2);
    cmdBewaren->setToolTip(gekozen().size() >= 2 ? QString() : QStringLiteral("Vink minstens twee woordsoorten aan."));
}

bool frmLaatOefenen::bewaar(bool geen) {
    // With geen the empty list is written and the two-type minimum is skipped. Otherwise the
    // minimum is checked again here, because bewaar is public and can be called without the
    // button.
    const QList<int> soorten = geen ? QList<int>{} : gekozen();
    if (!geen && soorten.size() < 2)
        return false;
    QString fout;
    // On a failed write bewaar shows the reason and returns false, so the caller does not call
    // accept and the dialog stays open.
    if (!KlasInstellingen::schrijfOefenSoorten(m_bestand, soorten, &fout)) {
        m_dialogen.melding(this, kTitel,
                           QStringLiteral("De keuze kan niet worden bewaard in \"%1\" (%2).")
                               .arg(QDir::toNativeSeparators(m_bestand), fout),
                           Dialogen::Pictogram::Fout);
        return false;
    }
    return true;
}
