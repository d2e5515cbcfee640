#include "scores/frmScores1.h"

#include "platform/Indeling.h"
#include "platform/Opmaak.h"
#include "platform/Toetsenbord.h"
#include "platform/Twips.h"
#include "platform/Vensterrand.h"
#include "scores/ScoreBestand.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <cmath>

namespace {

const QColor kGrijs(0xE0, 0xE0, 0xE0);
const QColor kMarine(0x00, 0x00, 0x80);
const QColor kDonkerblauw(0x00, 0x00, 0xC0);
const QColor kLichtgeel(0xFF, 0xFF, 0xC0);
const QColor kLichtcyaan(0xC0, 0xFF, 0xFF);

// Columns of a list line (1-based characters) that the headings stand over.
constexpr int kScoreKolom = 31;
constexpr int kNiveauKolom = 36;

using Opmaak::arial;
using Opmaak::label;

// Rows exactly one text line high, as in the fixed-pitch list the layout was drawn for.
class RegelDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& optie, const QModelIndex& index) const override {
        const QSize basis = QStyledItemDelegate::sizeHint(optie, index);
        return {basis.width(), QFontMetrics(optie.font).height()};
    }
};

} // namespace

frmScores1::frmScores1(QWidget* ouder) : QDialog(ouder) {
    setObjectName(QStringLiteral("frmScores1"));
    setWindowFlags(Qt::Tool);
    Vensterrand::zonderKnoppen(this);
    setWindowTitle(QStringLiteral("  TAALPIT  -  DE  TOP  10"));
    setFixedSize(Twips::naarPixelsX(6435), Twips::naarPixelsY(4305));
    QPalette achtergrond = palette();
    achtergrond.setColor(QPalette::Window, kGrijs);
    setPalette(achtergrond);
    setAutoFillBackground(true);

    // Positions, sizes and fonts at the layout factor.
    Indeling indeling(this);
    const QFont kop = arial(15.75, false, true);
    Label3 = label(this, "Label3", QStringLiteral("Gebruikers :"), kop, kMarine);
    indeling.plaats(Label3, 600, 120, 1935, 375);
    Label5 = label(this, "Label5", QStringLiteral("S"), kop, kMarine);
    Label5->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label6 = label(this, "Label6", QStringLiteral("N"), kop, kMarine);
    Label6->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    indeling.letter(Label5, kop);
    indeling.letter(Label6, kop);

    // A disabled container: nothing inside takes focus, clicks or wheel turns.
    picDisabled = new QWidget(this);
    picDisabled->setObjectName(QStringLiteral("picDisabled"));
    picDisabled->setEnabled(false);

    lstScores = new QListWidget(picDisabled);
    lstScores->setObjectName(QStringLiteral("lstScores"));
    QFont lijstFont(QStringLiteral("Courier New"));
    lijstFont.setPointSizeF(12);
    lijstFont.setBold(true);
    indeling.letter(lstScores, lijstFont);
    lstScores->setItemDelegate(new RegelDelegate(lstScores));
    lstScores->setUniformItemSizes(true);
    lstScores->setSelectionMode(QAbstractItemView::NoSelection);
    lstScores->setFocusPolicy(Qt::NoFocus);
    lstScores->setSortingEnabled(false);
    // A line behind a very long name is cut off at the edge, not shortened with an ellipsis.
    lstScores->setTextElideMode(Qt::ElideNone);
    lstScores->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstScores->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The normal colours in every state, so the disabled container does not grey the list out.
    QPalette lijstKleuren = lstScores->palette();
    for (auto groep : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        lijstKleuren.setColor(groep, QPalette::Base, kLichtgeel);
        lijstKleuren.setColor(groep, QPalette::Text, kDonkerblauw);
        lijstKleuren.setColor(groep, QPalette::WindowText, kDonkerblauw);
    }
    lstScores->setPalette(lijstKleuren);

    const QFont uitleg = arial(12, true);
    Label2 = label(this, "Label2", QStringLiteral("S = Score"), uitleg, Qt::black);
    indeling.plaats(Label2, 360, 3480, 2055, 375);
    Label4 = label(this, "Label4", QStringLiteral("N = Niveau"), uitleg, Qt::black);
    indeling.plaats(Label4, 360, 3840, 2775, 375);

    cmdSluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    cmdSluiten->setObjectName(QStringLiteral("cmdSluiten"));
    cmdSluiten->setFont(arial(18));
    Opmaak::knopKleur(cmdSluiten, kLichtcyaan);
    cmdSluiten->setDefault(true);
    indeling.plaats(cmdSluiten, 3240, 3600, 1455, 585);
    connect(cmdSluiten, &QPushButton::clicked, this, &frmScores1::sluitenGeklikt);
    // Escape leads on as the button does.
    Toetsenbord::escapeDrukt(this, cmdSluiten);

    plaatsLijstEnKoppen();

    if (const QScreen* scherm = screen() ? screen() : QGuiApplication::primaryScreen())
        move(scherm->availableGeometry().center() - rect().center());

    VulScoreLijst();
}

void frmScores1::plaatsLijstEnKoppen() {
    // The list is at least as high as drawn, and high enough for ten lines in the real font.
    const int frame = lstScores->frameWidth();
    const int regelHoogte = QFontMetrics(lstScores->font()).height();
    const int lijstHoogte = std::max(Twips::naarPixelsY(2760), TopTien::aantal * regelHoogte + 2 * frame);
    const QRect container = Twips::rechthoek(240, 600, 5895, 2775);
    picDisabled->setGeometry(container.x(), container.y(), container.width(),
                             std::max(container.height(), lijstHoogte));
    lstScores->setGeometry(0, 0, container.width(), lijstHoogte);

    // Where the style draws the first character of an item, in this window's coordinates.
    QStyleOptionViewItem optie;
    optie.initFrom(lstScores);
    optie.font = lstScores->font();
    optie.features = QStyleOptionViewItem::HasDisplay;
    optie.text = QStringLiteral("0");
    optie.rect = QRect(0, 0, container.width() - 2 * frame, regelHoogte);
    QStyle* stijl = lstScores->style();
    const int tekstMarge = stijl->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstScores) + 1;
    const double tekstBegin = container.x() + frame +
                              stijl->subElementRect(QStyle::SE_ItemViewItemText, &optie, lstScores).left() + tekstMarge;
    const double teken = QFontMetricsF(lstScores->font()).horizontalAdvance(u'0');

    // "S" centred over the score's first character, "N" over the level's one or two possible places.
    const auto zetKop = [&](QLabel* kop, double midden, double ontwerpBreedte) {
        const int breedte = std::max(Twips::naarPixelsX(ontwerpBreedte), kop->sizeHint().width());
        const int links = static_cast<int>(std::lround(midden - breedte / 2.0));
        kop->setGeometry(links, Twips::naarPixelsY(120), breedte, Twips::naarPixelsY(375));
    };
    zetKop(Label5, tekstBegin + (kScoreKolom - 0.5) * teken, 255);
    zetKop(Label6, tekstBegin + kNiveauKolom * teken, 495);
}

void frmScores1::VulScoreLijst() {
    lstScores->clear();
    ScoreBestand::lees(m_topTien);
    lstScores->addItems(m_topTien.lijstRegels());
}

void frmScores1::reject() {
    // No control box: the window closes only by its button (Return and Escape press it) or by
    // the program.
}

void frmScores1::closeEvent(QCloseEvent* gebeurtenis) {
    if (gebeurtenis->spontaneous()) {
        // Closing from the window manager goes the same way as the button: on to the farewell.
        gebeurtenis->ignore();
        Q_EMIT sluitenGeklikt();
        return;
    }
    QWidget::closeEvent(gebeurtenis);
}
