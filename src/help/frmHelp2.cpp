#include "help/frmHelp2.h"

#include "platform/Logboek.h"
#include "platform/Opmaak.h"
#include "platform/Twips.h"

#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

namespace {

const std::array<const char*, 10> kNamen = {"het zelfstandig naamwoord",
                                            "het bijvoeglijk naamwoord",
                                            "het werkwoord",
                                            "het lidwoord",
                                            "het voorzetsel",
                                            "het bijwoord",
                                            "het voegwoord",
                                            "het voornaamwoord",
                                            "het telwoord",
                                            "het tussenwerpsel"};

using Opmaak::arial;

using Opmaak::tekstKleur;

} // namespace

// The resources live in the static core library; register them before their first use.
static void laadBronnen() {
    Q_INIT_RESOURCE(uitleg);
    Q_INIT_RESOURCE(beelden);
}

QString frmHelp2::uitleg(int woordsoort) {
    laadBronnen();
    QFile bestand(QStringLiteral(":/uitleg/woordsoort%1.txt").arg(woordsoort));
    if (!bestand.open(QIODevice::ReadOnly)) {
        qCWarning(lcHelp) << "explanation missing:" << bestand.fileName();
        return QString();
    }
    QString tekst = QString::fromUtf8(bestand.readAll());
    tekst.remove(u'\r');
    while (tekst.endsWith(u'\n'))
        tekst.chop(1);
    return tekst;
}

frmHelp2::frmHelp2(QWidget* ouder)
    : QDialog(ouder, Qt::Dialog | Qt::CustomizeWindowHint), achtergrond_(QStringLiteral(":/beelden/verloop.png")) {
    setObjectName(QStringLiteral("frmHelp2"));
    Opmaak::geenTitel(this);
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    resize(Twips::naarPixelsX(11985), Twips::naarPixelsY(6090));

    lbl01 = new QLabel(QStringLiteral("Beweeg met de muis over de woordsoorten voor meer uitleg erover."), this);
    lbl01->setObjectName(QStringLiteral("lbl01"));
    lbl01->setFont(arial(15.75, true));
    tekstKleur(lbl01, QColor(0, 0, 192));
    Twips::plaats(lbl01, 240, 120, 11655, 495);

    const QCursor hand(QPixmap(QStringLiteral(":/beelden/hand.png")), 13, 5);
    for (int i = 0; i < 10; ++i) {
        QLabel* lbl = new QLabel(QString::fromLatin1(kNamen[i]), this);
        lbl->setObjectName(QStringLiteral("lblNaam%1").arg(i));
        lbl->setFont(arial(15.75, true));
        tekstKleur(lbl, QColor(192, 0, 0));
        Twips::plaats(lbl, 240, 600 + 480 * i, 4440, 360);
        lbl->adjustSize(); // fitted to its text, like the original's auto-size labels
        lbl->setCursor(hand);
        lblNaam[i] = lbl;
    }

    txtHelp = new QPlainTextEdit(this);
    txtHelp->setObjectName(QStringLiteral("txtHelp"));
    txtHelp->setFont(arial(12, true));
    txtHelp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtHelp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtHelp->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette tekstPal = txtHelp->palette();
    tekstPal.setColor(QPalette::Base, QColor(255, 255, 192));
    tekstPal.setColor(QPalette::Text, QColor(0, 0, 192));
    txtHelp->setPalette(tekstPal);
    Twips::plaats(txtHelp, 4680, 600, 7215, 4695);

    lbl02 = new QLabel(this);
    lbl02->setObjectName(QStringLiteral("lbl02"));
    Twips::plaats(lbl02, 240, 5400, 11655, 735);

    cmdEinde = new QPushButton(QStringLiteral("Sluiten"), this);
    cmdEinde->setObjectName(QStringLiteral("cmdEinde"));
    cmdEinde->setFont(arial(15.75, false));
    QPalette knopPal = cmdEinde->palette();
    knopPal.setColor(QPalette::Button, QColor(0, 255, 255));
    knopPal.setColor(QPalette::ButtonText, Qt::black);
    cmdEinde->setPalette(knopPal);
    cmdEinde->setAutoDefault(false);
    Twips::plaats(cmdEinde, 5520, 5520, 1215, 495);
    cmdEinde->raise(); // lies on top of the strip
    connect(cmdEinde, &QPushButton::clicked, this, &QDialog::accept);

    for (int i = 0; i < 10; ++i)
        txtWoordsoort << uitleg(i);

    // Pointer moves over the labels and the two strips, also without a button held.
    for (QLabel* lbl : lblNaam) {
        lbl->setMouseTracking(true);
        lbl->installEventFilter(this);
    }
    for (QLabel* lbl : {lbl01, lbl02}) {
        lbl->setMouseTracking(true);
        lbl->installEventFilter(this);
    }

    txtHelp->clear();
}

void frmHelp2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // At the left edge of the screen; the vertical place is the one the system gave the new
    // window, so the move waits until the dialog has been placed.
    if (!e->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { move(0, pos().y()); }, Qt::QueuedConnection);
}

void frmHelp2::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(224, 244, 252));
    p.drawPixmap(0, 0, achtergrond_);
}

bool frmHelp2::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        if (object == lbl01 || object == lbl02) {
            wisUitleg();
        } else {
            for (int i = 0; i < 10; ++i) {
                if (object == lblNaam[i]) {
                    lblNaam_MouseMove(i);
                    break;
                }
            }
        }
    }
    return QDialog::eventFilter(object, event);
}

void frmHelp2::lblNaam_MouseMove(int index) {
    const QString& tekst = txtWoordsoort.at(index);
    // Setting the same text again would only throw the reader back to the top.
    if (txtHelp->toPlainText() != tekst)
        txtHelp->setPlainText(tekst);
}

void frmHelp2::toonSoort(int woordsoort) {
    if (woordsoort >= 0 && woordsoort < static_cast<int>(lblNaam.size()))
        lblNaam_MouseMove(woordsoort);
}

void frmHelp2::wisUitleg() {
    if (!txtHelp->document()->isEmpty())
        txtHelp->clear();
}
