#include "results/LeerlingPaneel.h"

#include "platform/Opmaak.h"
#include "platform/Woordsoort.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor kNavy{0, 0, 128};
const QColor kBlauw{0, 0, 192};
const QColor kDonkerrood{192, 0, 0};

QTableWidgetItem* cel(const QString& tekst) {
    auto* c = new QTableWidgetItem(tekst);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    c->setToolTip(tekst);
    return c;
}

} // namespace

LeerlingPaneel::LeerlingPaneel(double factor, QWidget* ouder) : QWidget(ouder), m_factor(factor) {
    setObjectName(QStringLiteral("LeerlingPaneel"));
    const auto px = [factor](double n) { return qRound(n * factor); };

    auto* vak = new QHBoxLayout(this);
    vak->setContentsMargins(0, 0, 0, 0);
    vak->setSpacing(px(12));

    auto* links = new QVBoxLayout;
    links->setSpacing(px(4));
    lblLeerling = Opmaak::label(this, "lblLeerling", QString(), Opmaak::arial(11 * factor, true), kNavy);
    lblLeerling->setTextFormat(Qt::PlainText);
    lblLeerling->setWordWrap(true);
    links->addWidget(lblLeerling);

    tblFouten = new QTableWidget(0, Kolommen, this);
    tblFouten->setObjectName(QStringLiteral("tblFouten"));
    tblFouten->setFont(Opmaak::arial(9.75 * factor));
    tblFouten->setHorizontalHeaderLabels({QStringLiteral("Wanneer"), QStringLiteral("Zin"), QStringLiteral("Woord"),
                                          QStringLiteral("Moest zijn"), QStringLiteral("Gekozen")});
    tblFouten->horizontalHeader()->setFont(Opmaak::arial(9.75 * factor, true));
    tblFouten->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    tblFouten->horizontalHeader()->setSectionResizeMode(KolomZin, QHeaderView::Stretch);
    tblFouten->verticalHeader()->hide();
    tblFouten->verticalHeader()->setDefaultSectionSize(QFontMetrics(tblFouten->font()).height() + px(6));
    tblFouten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblFouten->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblFouten->setWordWrap(false);
    tblFouten->setTextElideMode(Qt::ElideRight);
    tblFouten->setMinimumHeight(QFontMetrics(tblFouten->font()).height() * 5);
    tblFouten->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    links->addWidget(tblFouten, 1);
    vak->addLayout(links, 3);

    auto* rechts = new QVBoxLayout;
    rechts->setSpacing(px(4));
    lblWeken = Opmaak::label(this, "lblWeken", QStringLiteral("Goed per week (weeknummer)"),
                             Opmaak::arial(11 * factor, true), kNavy);
    lblWeken->setWordWrap(true);
    rechts->addWidget(lblWeken);
    picWeken = new WekenGrafiek(factor, this);
    rechts->addWidget(picWeken, 1);
    vak->addLayout(rechts, 1);

    leeg(QStringLiteral("Kies een leerling in de tabel om haar of zijn foute zinnen en weken te zien."));
}

void LeerlingPaneel::toon(const QString& naam, const QList<Antwoord>& antwoorden, const QDateTime& nu) {
    m_naam = naam;
    const QList<Leerlingbeeld::FouteZin> fouten = Leerlingbeeld::fouteZinnen(antwoorden);
    const Leerlingbeeld::Telling telling = Leerlingbeeld::tel(antwoorden, QDateTime(), QDateTime());
    QString kop = fouten.isEmpty() ? QStringLiteral("%1 heeft nog geen zin fout beantwoord.").arg(naam)
                                   : QStringLiteral("Foute zinnen van %1, de laatste bovenaan").arg(naam);
    if (telling.herhalingen() > 0) {
        const ResultatenBron::Telling h = Leerlingbeeld::samen(telling.herhaling);
        kop += QStringLiteral(" (%1 herhalingen van fouten, %2 goed)").arg(h.antwoorden).arg(Leerlingbeeld::procent(h));
    }
    lblLeerling->setText(kop);

    tblFouten->setRowCount(int(fouten.size()));
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    const auto kort = [](int soort) {
        // Two long names shortened the way grammar books do, so the column stays narrow.
        QString n = Woordsoort::naam(soort);
        n.replace(QStringLiteral(" naamwoord"), QStringLiteral(" nw."));
        return soort < 0 ? QStringLiteral("niets") : n;
    };
    for (int i = 0; i < fouten.size(); ++i) {
        const auto& f = fouten.at(i);
        const QDateTime lokaal = f.tijd.toLocalTime();
        tblFouten->setItem(i, KolomDatum, cel(nl.toString(lokaal, QStringLiteral("d-M HH:mm"))));
        tblFouten->item(i, KolomDatum)->setToolTip(nl.toString(lokaal, QStringLiteral("dddd d MMMM yyyy HH:mm")));
        QString zin = Leerlingbeeld::zinTekst(f);
        if (f.herhaling)
            zin += QStringLiteral(" (herhaling)");
        tblFouten->setItem(i, KolomZin, cel(zin));
        tblFouten->setItem(i, KolomWoord, cel(f.woord));
        tblFouten->setItem(i, KolomGevraagd, cel(kort(f.gevraagd)));
        tblFouten->item(i, KolomGevraagd)->setToolTip(Woordsoort::naam(f.gevraagd));
        tblFouten->setItem(i, KolomGekozen, cel(kort(f.gekozen)));
        tblFouten->item(i, KolomGekozen)->setForeground(kDonkerrood);
    }
    picWeken->zet(Leerlingbeeld::perWeek(antwoorden, nu, 8));
    pasKolommenAan();
}

void LeerlingPaneel::pasKolommenAan() {
    // The short columns as wide as what they hold; the sentence takes the rest, and a sentence
    // too long for it ends in "…" with the whole of it as tip.
    for (int k : {KolomDatum, KolomWoord, KolomGevraagd, KolomGekozen})
        tblFouten->resizeColumnToContents(k);
}

void LeerlingPaneel::leeg(const QString& uitleg) {
    m_naam.clear();
    lblLeerling->setText(uitleg);
    tblFouten->setRowCount(0);
    picWeken->zet({});
    pasKolommenAan();
}

// ---- the weeks ----

WekenGrafiek::WekenGrafiek(double factor, QWidget* ouder) : QWidget(ouder), m_factor(factor) {
    setObjectName(QStringLiteral("picWeken"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QFont WekenGrafiek::letter() const {
    return Opmaak::arial(8.25 * m_factor, true);
}

void WekenGrafiek::zet(const QList<Leerlingbeeld::Week>& weken) {
    m_weken = weken;
    QStringList regels;
    const QLocale nl(QLocale::Dutch, QLocale::Netherlands);
    for (const auto& w : weken)
        regels << QStringLiteral("%1 (vanaf %2): %3")
                      .arg(Leerlingbeeld::weekNaam(w.maandag), nl.toString(w.maandag, QStringLiteral("d MMMM")),
                           w.telling.antwoorden > 0
                               ? QStringLiteral("%1 van %2 goed").arg(w.telling.goed).arg(w.telling.antwoorden)
                               : QStringLiteral("geen antwoorden"));
    setToolTip(regels.join(u'\n'));
    update();
}

QString WekenGrafiek::waarde(int week) const {
    if (week < 0 || week >= m_weken.size() || m_weken[week].telling.antwoorden <= 0)
        return QStringLiteral("-");
    return Leerlingbeeld::procent(m_weken[week].telling);
}

QString WekenGrafiek::onderschrift(int week) const {
    if (week < 0 || week >= m_weken.size())
        return QString();
    return QString::number(m_weken[week].maandag.weekNumber());
}

QRect WekenGrafiek::spoor(int week) const {
    const QFontMetrics maat(letter());
    const int n = std::max<int>(1, int(m_weken.size()));
    const int kolom = width() / n;
    const int boven = maat.height() + 2;
    const int onder = maat.height() + 4;
    const int breed = std::max(4, kolom * 3 / 5);
    return {week * kolom + (kolom - breed) / 2, boven, breed, std::max(4, height() - boven - onder)};
}

QSize WekenGrafiek::sizeHint() const {
    const QFontMetrics maat(letter());
    return {8 * (maat.horizontalAdvance(QStringLiteral("100%")) + 2 * maat.averageCharWidth()), maat.height() * 8};
}

QSize WekenGrafiek::minimumSizeHint() const {
    const QFontMetrics maat(letter());
    return {8 * (maat.horizontalAdvance(QStringLiteral("100%")) + 2), maat.height() * 5};
}

void WekenGrafiek::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setFont(letter());
    const QFontMetrics maat(letter());
    for (int w = 0; w < m_weken.size(); ++w) {
        const QRect s = spoor(w);
        const auto& t = m_weken[w].telling;
        p.setPen(QColor(200, 200, 200));
        p.setBrush(QColor(240, 240, 240));
        p.drawRect(s.adjusted(0, 0, -1, -1));
        int top = s.bottom();
        if (t.antwoorden > 0) {
            const int hoog = qRound(s.height() * double(t.goed) / t.antwoorden);
            const QRect vol(s.left(), s.bottom() - hoog + 1, s.width(), hoog);
            p.fillRect(vol, kBlauw);
            top = vol.top();
        }
        p.setPen(t.antwoorden > 0 ? kNavy : QColor(130, 130, 130));
        const int kolom = width() / std::max<int>(1, int(m_weken.size()));
        p.drawText(QRect(w * kolom, std::max(0, top - maat.height() - 2), kolom, maat.height()), Qt::AlignCenter,
                   waarde(w));
        p.setPen(kNavy);
        p.drawText(QRect(w * kolom, s.bottom() + 3, kolom, maat.height()), Qt::AlignCenter, onderschrift(w));
    }
}
