#include "help/frmHelp2.h"

#include "platform/Indeling.h"
#include "platform/Logboek.h"
#include "platform/Opmaak.h"
#include "platform/Toetsenbord.h"
#include "platform/Twips.h"
#include "platform/Vensterrand.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <algorithm>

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
    // No title bar, window menu or buttons; a border the pupil can drag to resize the window.
    Vensterrand::zonderKnoppen(this, Vensterrand::Rand::Rekbaar);
    setWindowModality(Qt::ApplicationModal);
    setModal(true);
    resize(Twips::naarPixelsX(11985), Twips::naarPixelsY(6090));
    // Positions, sizes and fonts at the layout factor.
    Indeling indeling(this);
    m_schaal = indeling.factor();

    lbl01 = new QLabel(QStringLiteral("Beweeg met de muis over de woordsoorten voor meer uitleg erover."), this);
    lbl01->setObjectName(QStringLiteral("lbl01"));
    lbl01->setFont(arial(15.75, true));
    tekstKleur(lbl01, QColor(0, 0, 192));
    indeling.plaats(lbl01, 240, 120, 11655, 495);

    const QCursor hand = Opmaak::handwijzer(m_schaal);
    for (int i = 0; i < 10; ++i) {
        QLabel* lbl = new QLabel(QString::fromLatin1(kNamen[i]), this);
        lbl->setObjectName(QStringLiteral("lblNaam%1").arg(i));
        lbl->setFont(arial(15.75, true));
        tekstKleur(lbl, QColor(192, 0, 0));
        indeling.plaats(lbl, 240, 600 + 480 * i, 4440, 360);
        lbl->adjustSize(); // fitted to its text, like the original's auto-size labels
        lbl->setCursor(hand);
        // The keyboard reaches the word types too: Tab and the arrow keys; focus shows the text.
        lbl->setFocusPolicy(Qt::StrongFocus);
        lbl->setAccessibleDescription(QStringLiteral("toont de uitleg in het tekstvak"));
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
    indeling.plaats(txtHelp, 4680, 600, 7215, 4695);
    txtHelp->setAccessibleName(QStringLiteral("uitleg"));
    // A scroll bar whose handle stands out clearly against its groove.
    const int balk = indeling.pixelsX(255);
    txtHelp->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: rgb(200, 200, 160); width: %1px; margin: %1px 0 %1px 0; }"
                       "QScrollBar::handle:vertical { background: rgb(0, 0, 128); min-height: %1px;"
                       " border: 1px solid rgb(255, 255, 255); }"
                       "QScrollBar::add-line:vertical { background: rgb(0, 0, 192); height: %1px;"
                       " subcontrol-position: bottom; subcontrol-origin: margin; }"
                       "QScrollBar::sub-line:vertical { background: rgb(0, 0, 192); height: %1px;"
                       " subcontrol-position: top; subcontrol-origin: margin; }"
                       "QScrollBar::up-arrow:vertical, QScrollBar::down-arrow:vertical {"
                       " width: %2px; height: %2px; background: rgb(255, 255, 192); }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }")
            .arg(balk)
            .arg(std::max(3, balk / 3)));

    lbl02 = new QLabel(this);
    lbl02->setObjectName(QStringLiteral("lbl02"));
    indeling.plaats(lbl02, 240, 5400, 11655, 735);

    cmdEinde = new QPushButton(QStringLiteral("Sluiten"), this);
    cmdEinde->setObjectName(QStringLiteral("cmdEinde"));
    cmdEinde->setFont(arial(15.75, false));
    Opmaak::knopKleur(cmdEinde, QColor(0, 255, 255));
    tekstKleur(cmdEinde, Qt::black);
    cmdEinde->setAutoDefault(false);
    indeling.plaats(cmdEinde, 5520, 5520, 1215, 495);
    cmdEinde->raise(); // lies on top of the strip
    connect(cmdEinde, &QPushButton::clicked, this, &QDialog::accept);
    Toetsenbord::escapeDrukt(this, cmdEinde);

    // Tab order: the ten word types top to bottom, the text, "Sluiten". The window opens on
    // "Sluiten", so the text box is empty until a word type is chosen.
    for (int i = 1; i < 10; ++i)
        setTabOrder(lblNaam[i - 1], lblNaam[i]);
    setTabOrder(lblNaam[9], txtHelp);
    setTabOrder(txtHelp, cmdEinde);
    cmdEinde->setFocus();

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
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(QRectF(QPointF(0, 0), QSizeF(achtergrond_.size()) * m_schaal), achtergrond_,
                 QRectF(achtergrond_.rect()));
}

bool frmHelp2::eventFilter(QObject* object, QEvent* event) {
    const auto index = std::find(lblNaam.begin(), lblNaam.end(), object) - lblNaam.begin();
    if (index < 10 && event->type() == QEvent::FocusIn) {
        // Not when the window only comes back to the front: the text stays as the pupil left it.
        const Qt::FocusReason reden = static_cast<QFocusEvent*>(event)->reason();
        if (reden != Qt::ActiveWindowFocusReason && reden != Qt::PopupFocusReason)
            lblNaam_MouseMove(static_cast<int>(index));
    } else if (index < 10 && event->type() == QEvent::KeyPress) {
        // Up and down (or left and right) move between the word types; the page keys scroll the text.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            lblNaam[(index + 9) % 10]->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_Down:
        case Qt::Key_Right:
            lblNaam[(index + 1) % 10]->setFocus(Qt::TabFocusReason);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QCoreApplication::sendEvent(txtHelp, event);
            return true;
        default:
            break;
        }
    }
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
    if (woordsoort >= 0 && woordsoort < static_cast<int>(lblNaam.size())) {
        lblNaam_MouseMove(woordsoort);
        lblNaam[woordsoort]->setFocus();
    }
}

void frmHelp2::wisUitleg() {
    if (!txtHelp->document()->isEmpty())
        txtHelp->clear();
}
