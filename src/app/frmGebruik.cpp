/*
 * The info screen: the maker's logo, e-mail and website as link labels, a heading, the read-only
 * usage agreement and a close button, each placed in twips design coordinates through an Indeling
 * that scales and centres them. The constructor lays everything out once. resizeEvent reapplies
 * the factor and origin only when they change, then widens the labels again, re-renders the logo
 * and rebuilds the hand cursor. Both links open through Koppelingen from either the mouse or the
 * keyboard, by way of the event filter. Closing brings back the exercise window that
 * openInfoScherm hid.
 */
#include "app/frmGebruik.h"

#include "platform/Indeling.h"
#include "platform/Koppelingen.h"
#include "platform/Opmaak.h"
#include "platform/Toetsenbord.h"
#include "platform/Twips.h"
#include "platform/Vensterrand.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

Q_LOGGING_CATEGORY(lcGebruik, "taalpit.gebruik")

// The resources live in a static library; registering them here makes sure the linker keeps them.
static void laadBronnen() {
    Q_INIT_RESOURCE(gebruik);
    Q_INIT_RESOURCE(beelden);
}

namespace {

const QColor lichtgrijs{224, 224, 224};
const QColor lichtgeel{255, 255, 192};
const QColor blauw{0, 0, 255};
const QColor rood{255, 0, 0};

using Opmaak::arial;

// Copies the widget's palette, changes one role and sets it back, so the other roles keep what the
// widget already had.
void kleur(QWidget* w, QPalette::ColorRole rol, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(rol, c);
    w->setPalette(p);
}

// A label at its design place that grows to the right when its text is wider than the design.
QLabel* maakLabel(Indeling& indeling, QWidget* ouder, const char* naam, const QString& tekst, const QFont& font,
                  const QColor& c, double links, double boven, double breedte, double hoogte) {
    QLabel* l = Opmaak::label(ouder, naam, tekst, font, c);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setAutoFillBackground(false);
    l->setTextFormat(Qt::PlainText);
    indeling.plaats(l, links, boven, breedte, hoogte);
    // Only widens: a text that fits keeps the design width, and the height always stays the design
    // height.
    if (l->sizeHint().width() > l->width())
        l->resize(l->sizeHint().width(), l->height());
    return l;
}

// A push button whose caption wraps onto more lines when it does not fit on one, as the design's
// narrow button needs. text() stays the whole caption, with its access key.
class OmslaandeKnop : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // Draws the button with an empty caption, then draws the caption itself with word wrap inside
    // the contents rect, narrowed by 2 px on each side. Only the copy in the option is cleared, so
    // text() and the access key stay intact.
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionButton optie;
        initStyleOption(&optie);
        const QString tekst = optie.text;
        optie.text.clear();
        p.drawControl(QStyle::CE_PushButton, optie);
        QRect vak = style()->subElementRect(QStyle::SE_PushButtonContents, &optie, this).adjusted(2, 0, -2, 0);
        // While the button is pressed, the caption moves by the style's button shift, as a plain
        // button's text does.
        if (isDown())
            vak.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &optie, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &optie, this));
        p.drawItemText(vak, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, optie.palette, isEnabled(),
                       tekst, QPalette::ButtonText);
    }
};

QString leesOvereenkomst() {
    QFile f(QStringLiteral(":/tekst/overeenkomst.txt"));
    // Without the file the agreement area stays empty and the window still opens; only a warning
    // is logged.
    if (!f.open(QIODevice::ReadOnly)) {
        qCWarning(lcGebruik) << "the usage agreement is missing from the resources";
        return QString();
    }
    return QString::fromUtf8(f.readAll());
}

} // namespace

QUrl mailKoppeling(const QString& adres) {
    // '@' and '+' are left as they are so the address part stays readable. Every other special
    // character, in the address and in the subject, is percent-encoded, so a blank becomes %20 and
    // a '?' or '&' cannot end the subject early.
    const QByteArray bytes = "mailto:" + QUrl::toPercentEncoding(adres.trimmed(), "@+") +
                             "?subject=" + QUrl::toPercentEncoding(mailOnderwerp());
    return QUrl::fromEncoded(bytes, QUrl::StrictMode);
}

QUrl webKoppeling(const QString& adres) {
    // fromUserInput can also give a file URL for a local path; the scheme check below turns that
    // into an empty QUrl, which lblURL_Click treats as unusable.
    const QUrl url = QUrl::fromUserInput(adres.trimmed());
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return QUrl();
    return url;
}

QString frmGebruik::makerEmail() {
    return QStringLiteral(TAALPIT_MAKER_EMAIL);
}
QString frmGebruik::makerWebsite() {
    return QStringLiteral(TAALPIT_MAKER_WEBSITE);
}

frmGebruik::frmGebruik(QWidget* oefenscherm, Koppelingen& koppelingen)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), oefenscherm_(oefenscherm),
      koppelingen_(koppelingen) {
    // Runs on each construction, before the agreement is read from the ":/tekst/overeenkomst.txt"
    // resource.
    laadBronnen();
    setObjectName(QStringLiteral("frmGebruik"));
    Vensterrand::zonderKnoppen(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("   MELDAK - Uw partner in educatieve software"));
    kleur(this, QPalette::Window, lichtgrijs);
    setAutoFillBackground(true);
    resize(Twips::naarPixelsX(16020), Twips::naarPixelsY(10110));

    // Positions, sizes and fonts at the layout factor.
    m_indeling = std::make_unique<Indeling>(this);
    Indeling& indeling = *m_indeling;
    imgMeldak = new QLabel(this);
    imgMeldak->setObjectName(QStringLiteral("imgMeldak"));
    imgMeldak->setScaledContents(true);
    indeling.plaats(imgMeldak, 360, 240, 3240, 2220);
    imgMeldak->setPixmap(Opmaak::ingebouwd(QStringLiteral("logo"), imgMeldak->size(), this));

    const QFont link = arial(12, true);
    // The four numbers are left, top, width and height in design twips; the Indeling converts them
    // at its factor.
    lblEmail = maakLabel(indeling, this, "lblEmail", QStringLiteral("E-mail : "), link, blauw, 3840, 240, 1095, 375);
    lblMail = maakLabel(indeling, this, "lblMail", makerEmail(), link, blauw, 5760, 240, 3255, 375);
    lblWebsite =
        maakLabel(indeling, this, "lblWebsite", QStringLiteral("Website : "), link, blauw, 3840, 1680, 1455, 375);
    lblURL = maakLabel(indeling, this, "lblURL", makerWebsite(), link, blauw, 5760, 1680, 2655, 375);
    lblGebruik = maakLabel(indeling, this, "lblGebruik", QStringLiteral("GEBRUIKSOVEREENKOMST"),
                           arial(14.25, true, true), rood, 360, 2760, 4455, 495);

    // The hand pointer over the two links; the finger tip is the hot spot. The keyboard reaches
    // them too: Tab, then Return or Space follows the link.
    const QCursor hand = Opmaak::handwijzer(indeling.factor());
    // Labels do not take focus by default; StrongFocus lets Tab reach them, and the filter turns
    // keys and clicks on them into link clicks.
    for (QLabel* l : {lblMail, lblURL}) {
        l->setCursor(hand);
        l->setFocusPolicy(Qt::StrongFocus);
        l->installEventFilter(this);
    }
    lblMail->setAccessibleName(QStringLiteral("E-mail : ") + makerEmail());
    lblMail->setAccessibleDescription(QStringLiteral("koppeling: schrijf een e-mail aan MELDAK (Enter)"));
    lblURL->setAccessibleName(QStringLiteral("Website : ") + makerWebsite());
    lblURL->setAccessibleDescription(QStringLiteral("koppeling: open de website van MELDAK (Enter)"));

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    Text2->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text2->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Text2->setFont(arial(10, false));
    kleur(Text2, QPalette::Base, lichtgeel);
    indeling.plaats(Text2, 360, 3360, 11535, 3735);
    // In the read-only text, Tab moves focus on instead of being taken as input, so the button
    // stays reachable by keyboard.
    Text2->setTabChangesFocus(true);
    Text2->setAccessibleName(QStringLiteral("gebruiksovereenkomst"));
    Text2->setPlainText(leesOvereenkomst());

    cmdSluit = new OmslaandeKnop(QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"), this);
    cmdSluit->setObjectName(QStringLiteral("cmdSluit"));
    cmdSluit->setFont(arial(9.75, true));
    indeling.plaats(cmdSluit, 4680, 7440, 3375, 615);
    // close() runs closeEvent, which shows the exercise window again; WA_DeleteOnClose then
    // deletes this screen.
    connect(cmdSluit, &QPushButton::clicked, this, &QWidget::close);
    Toetsenbord::escapeDrukt(this, cmdSluit);

    // Tab order: e-mail link, website link, agreement, button.
    setTabOrder(lblMail, lblURL);
    setTabOrder(lblURL, Text2);
    setTabOrder(Text2, cmdSluit);
    Text2->setFocus();
    // The agreement starts at its top; showEvent repeats this each time the window is shown.
    naarBegin();
}

frmGebruik::~frmGebruik() = default;

double frmGebruik::schaal() const {
    return m_indeling->factor();
}

QPoint frmGebruik::werkOorsprong() const {
    return m_indeling->oorsprong();
}

void frmGebruik::verbreedLabels() {
    for (QLabel* l : {lblEmail, lblMail, lblWebsite, lblURL, lblGebruik})
        if (l->sizeHint().width() > l->width())
            l->resize(l->sizeHint().width(), l->height());
}

void frmGebruik::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Laid out as the exercise window is: its controls lie in the same 12000 x 8400 twips work
    // area, at the layout factor (smaller when the window is smaller) and centred; a factor fixed
    // by TAALPIT_SCHAAL keeps the classic place at the top left.
    const bool vast = Twips::vasteFactor() > 0;
    // A fixed factor wins; otherwise the smaller of the usual factor and the factor that fits the
    // window, so the layout shrinks but never grows past Twips::factor().
    const double factor =
        vast ? Twips::vasteFactor() : std::min(Twips::factor(), Twips::passendeFactor(QSizeF(size())));
    QPoint oorsprong;
    // Example: with a factor of 1 and 15 twips per pixel, the 12000-twip work area is 800 px wide,
    // so a window 1200 px wide gets x = (1200 - 800) / 2 = 200. A negative gap is clamped to 0.
    if (!vast)
        oorsprong = QPoint(std::max(0, (width() - qRound(Twips::WerkBreedte * factor / Twips::perPixelX())) / 2),
                           std::max(0, (height() - qRound(Twips::WerkHoogte * factor / Twips::perPixelY())) / 2));
    // Nothing changed, so this skips a relayout that would only repeat itself.
    if (qFuzzyCompare(factor, m_indeling->factor()) && oorsprong == m_indeling->oorsprong())
        return;
    m_indeling->pasToe(factor, oorsprong);
    // pasToe puts the labels back at their design widths, so texts wider than the design must be
    // widened again.
    verbreedLabels();
    imgMeldak->setPixmap(Opmaak::ingebouwd(QStringLiteral("logo"), imgMeldak->size(), this));
    // The cursor is built at the new factor so that the hand scales with the layout.
    const QCursor hand = Opmaak::handwijzer(factor);
    for (QLabel* l : {lblMail, lblURL})
        l->setCursor(hand);
}

// A click on a link label: released over the label with the left button, as a button clicks.
bool frmGebruik::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (object == lblMail || object == lblURL)) {
        const int toets = static_cast<QKeyEvent*>(event)->key();
        // The key is consumed, so Return, Enter or Space on a link does nothing else.
        if (toets == Qt::Key_Return || toets == Qt::Key_Enter || toets == Qt::Key_Space) {
            object == lblMail ? lblMail_Click() : lblURL_Click();
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && (object == lblMail || object == lblURL)) {
        const auto* muis = static_cast<QMouseEvent*>(event);
        const auto* label = static_cast<QLabel*>(object);
        // Only a left-button release inside the label counts, so moving off the label before
        // releasing cancels the click, as it does on a button.
        if (muis->button() == Qt::LeftButton && label->rect().contains(muis->position().toPoint())) {
            if (object == lblMail)
                lblMail_Click();
            else
                lblURL_Click();
            return true;
        }
    }
    // Every other event, and every other watched object, goes to the base class.
    return QWidget::eventFilter(object, event);
}

void frmGebruik::lblMail_Click() {
    koppelingen_.open(mailKoppeling(makerEmail()));
}

void frmGebruik::lblURL_Click() {
    const QUrl url = webKoppeling(makerWebsite());
    // An address that is not http or https is logged and not opened.
    if (url.isEmpty()) {
        qCWarning(lcGebruik) << "the maker's website is not a web address:" << makerWebsite();
        return;
    }
    koppelingen_.open(url);
}

void frmGebruik::naarBegin() {
    Text2->moveCursor(QTextCursor::Start);
    // Moving the cursor alone may leave the view scrolled, so the scroll bar is also set back to
    // 0.
    Text2->verticalScrollBar()->setValue(0);
}

void frmGebruik::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    naarBegin();
}

// However the screen closes, the exercise window comes back first, as it was when it was hidden,
// so the pupil is never left without a window.
void frmGebruik::closeEvent(QCloseEvent* event) {
    // The QPointer is null when the exercise window no longer exists; then there is nothing to
    // show.
    if (oefenscherm_) {
        // isMaximized still holds while the window is hidden, so the window returns in the same
        // state.
        if (oefenscherm_->isMaximized())
            oefenscherm_->showMaximized();
        else
            oefenscherm_->show();
        oefenscherm_->activateWindow();
    }
    // Accepting lets WA_DeleteOnClose delete the screen.
    event->accept();
}

frmGebruik* openInfoScherm(QWidget* oefenscherm, Koppelingen& koppelingen) {
    // Created without a parent, so it is a top-level window whose lifetime ends only through
    // WA_DeleteOnClose.
    auto* scherm = new frmGebruik(oefenscherm, koppelingen);
    Opmaak::toonGemaximaliseerd(scherm);
    // The exercise window is hidden only after the new screen is shown, so one of the two is
    // always on screen.
    if (oefenscherm)
        oefenscherm->hide();
    return scherm;
}
