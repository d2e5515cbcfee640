#include "app/frmGebruik.h"
#include "support/KoppelingenDubbel.h"

#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QUrlQuery>
#include <QtTest>

namespace {

const QString verwachteMail = QStringLiteral("mailto:") + QStringLiteral(TAALPIT_MAKER_EMAIL) +
                              QStringLiteral("?subject=Een%20bedenking%2C%20een%20vraagje%2C%20...%20voor%20MELDAK.");

enum class Sluiten { Knop, AltA, Venster };

} // namespace

Q_DECLARE_METATYPE(Sluiten)

class TestGebruik : public QObject {
    Q_OBJECT

    KoppelingenDubbel koppelingen;

    // Opens an info screen for a plain window that stands in for the exercise window.
    frmGebruik* open(QWidget& oefenscherm) {
        frmGebruik* scherm = openInfoScherm(&oefenscherm, koppelingen);
        [&] { QVERIFY(QTest::qWaitForWindowExposed(scherm)); }();
        return scherm;
    }

private Q_SLOTS:
    void init() { koppelingen.geopend.clear(); }

    void theInfoScreenHidesTheExerciseWindowUntilItCloses_data() {
        QTest::addColumn<bool>("gemaximaliseerd");
        QTest::addColumn<Sluiten>("sluiten");
        QTest::newRow("button click") << false << Sluiten::Knop;
        QTest::newRow("Alt+A") << false << Sluiten::AltA;
        QTest::newRow("maximised exercise window comes back maximised") << true << Sluiten::Knop;
        QTest::newRow("closed by the desktop (Alt+F4)") << false << Sluiten::Venster;
    }
    void theInfoScreenHidesTheExerciseWindowUntilItCloses() {
        QFETCH(bool, gemaximaliseerd);
        QFETCH(Sluiten, sluiten);
        QWidget oefenscherm;
        oefenscherm.resize(400, 300);
        gemaximaliseerd ? oefenscherm.showMaximized() : oefenscherm.show();
        QVERIFY(QTest::qWaitForWindowExposed(&oefenscherm));

        QPointer<frmGebruik> scherm = open(oefenscherm);
        QVERIFY(scherm->isVisible());
        QVERIFY(scherm->isMaximized());
        QVERIFY(!oefenscherm.isVisible());
        // The pupil leaves only through the button: no system menu and no close box.
        QVERIFY(!(scherm->windowFlags() & Qt::WindowSystemMenuHint));
        QVERIFY(!(scherm->windowFlags() & Qt::WindowCloseButtonHint));

        switch (sluiten) {
        case Sluiten::Knop:
            QTest::mouseClick(scherm->cmdSluit, Qt::LeftButton);
            break;
        case Sluiten::AltA:
            QVERIFY(QTest::qWaitForWindowActive(scherm));
            QTest::keyClick(scherm, Qt::Key_A, Qt::AltModifier);
            break;
        case Sluiten::Venster:
            scherm->close();
            break;
        }
        // A shortcut presses the button with a short animation, so the click comes a moment later.
        QTRY_VERIFY(oefenscherm.isVisible());
        QCOMPARE(oefenscherm.isMaximized(), gemaximaliseerd);
        QTRY_VERIFY(scherm.isNull());
        QVERIFY(koppelingen.geopend.isEmpty());
    }

    void everyOpeningShowsTheAgreementFromItsBeginning() {
        QWidget oefenscherm;
        oefenscherm.show();
        frmGebruik* eerste = open(oefenscherm);
        QScrollBar* balk = eerste->Text2->verticalScrollBar();
        QVERIFY(balk->maximum() > 0);
        eerste->Text2->moveCursor(QTextCursor::End);
        balk->setValue(balk->maximum());
        QTest::mouseClick(eerste->cmdSluit, Qt::LeftButton);

        frmGebruik* tweede = open(oefenscherm);
        QVERIFY(tweede != eerste);
        QCOMPARE(tweede->Text2->verticalScrollBar()->value(), 0);
        QCOMPARE(tweede->Text2->textCursor().position(), 0);
        QTest::mouseClick(tweede->cmdSluit, Qt::LeftButton);
    }

    void theAgreementCannotBeEditedButScrollsToItsEnd() {
        QWidget oefenscherm;
        oefenscherm.show();
        frmGebruik* scherm = open(oefenscherm);
        QPlainTextEdit* tekst = scherm->Text2;
        const QString voor = tekst->toPlainText();
        QGuiApplication::clipboard()->setText(QStringLiteral("geplakt"));

        tekst->setFocus();
        QTest::keyClicks(tekst, QStringLiteral("abc"));
        QTest::keyClick(tekst, Qt::Key_Return);
        QTest::keyClick(tekst, Qt::Key_Delete);
        QTest::keyClick(tekst, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(tekst, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(tekst, Qt::Key_Backspace);
        QCOMPARE(tekst->toPlainText(), voor);

        // Ctrl+End reached the end: the cursor moves in the read-only text and the last line is in view.
        QCOMPARE(tekst->textCursor().position(), voor.size());
        QScrollBar* balk = tekst->verticalScrollBar();
        QVERIFY(balk->value() > 0);
        QVERIFY(tekst->viewport()->rect().contains(tekst->cursorRect()));

        // The scroll bar alone also brings the last line into view.
        tekst->moveCursor(QTextCursor::Start);
        QCOMPARE(balk->value(), 0);
        balk->setValue(balk->maximum());
        QTextCursor einde(tekst->document());
        einde.movePosition(QTextCursor::End);
        QVERIFY(tekst->viewport()->rect().contains(tekst->cursorRect(einde)));
        QTest::mouseClick(scherm->cmdSluit, Qt::LeftButton);
    }

    void theLinksHandOverExactlyTheMakersAddresses() {
        QWidget oefenscherm;
        oefenscherm.show();
        frmGebruik* scherm = open(oefenscherm);

        QTest::mouseClick(scherm->lblMail, Qt::LeftButton);
        QTest::mouseClick(scherm->lblURL, Qt::LeftButton);
        // Neither the captions, the logo, the heading, nor a right click open anything.
        for (QWidget* w : {static_cast<QWidget*>(scherm->lblEmail), static_cast<QWidget*>(scherm->lblWebsite),
                           static_cast<QWidget*>(scherm->imgMeldak), static_cast<QWidget*>(scherm->lblGebruik)})
            QTest::mouseClick(w, Qt::LeftButton);
        QTest::mouseClick(scherm->lblMail, Qt::RightButton);

        QCOMPARE(koppelingen.geopend.size(), 2);
        QCOMPARE(koppelingen.geopend.at(0).toString(QUrl::FullyEncoded), verwachteMail);
        QCOMPARE(QUrlQuery(koppelingen.geopend.at(0)).queryItemValue("subject", QUrl::FullyDecoded),
                 QStringLiteral("Een bedenking, een vraagje, ... voor MELDAK."));
        QCOMPARE(koppelingen.geopend.at(1), QUrl(QStringLiteral(TAALPIT_MAKER_WEBSITE)));
        QTest::mouseClick(scherm->cmdSluit, Qt::LeftButton);
    }

    void theMailLinkKeepsAddressAndWholeSubject_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QString>("verwacht");
        const QString onderwerp =
            QStringLiteral("?subject=Een%20bedenking%2C%20een%20vraagje%2C%20...%20voor%20MELDAK.");
        QTest::newRow("plain address") << "info@meldak.example"
                                       << "mailto:info@meldak.example" + onderwerp;
        QTest::newRow("plus in the address") << "info+taalpit@meldak.example"
                                             << "mailto:info+taalpit@meldak.example" + onderwerp;
        QTest::newRow("blanks around the address") << " info@meldak.example "
                                                   << "mailto:info@meldak.example" + onderwerp;
        QTest::newRow("question mark stays in the address") << "wie?@meldak.example"
                                                            << "mailto:wie%3F@meldak.example" + onderwerp;
    }
    void theMailLinkKeepsAddressAndWholeSubject() {
        QFETCH(QString, adres);
        QFETCH(QString, verwacht);
        const QUrl url = mailKoppeling(adres);
        QVERIFY(url.isValid());
        QCOMPARE(url.toString(QUrl::FullyEncoded), verwacht);
        QCOMPARE(url.path(), adres.trimmed());
        QCOMPARE(QUrlQuery(url).queryItemValue("subject", QUrl::FullyDecoded), mailOnderwerp());
    }

    void theWebLinkOpensOnlyWebAddresses_data() {
        QTest::addColumn<QString>("adres");
        QTest::addColumn<QUrl>("verwacht");
        QTest::newRow("https") << "https://www.meldak.example/" << QUrl("https://www.meldak.example/");
        QTest::newRow("no scheme gets http") << "www.meldak.example" << QUrl("http://www.meldak.example");
        QTest::newRow("file refused") << "file:///etc/passwd" << QUrl();
        QTest::newRow("javascript refused") << "javascript:alert(1)" << QUrl();
    }
    void theWebLinkOpensOnlyWebAddresses() {
        QFETCH(QString, adres);
        QFETCH(QUrl, verwacht);
        QCOMPARE(webKoppeling(adres), verwacht);
    }

    void theScreenShowsTheMakersDetailsUncut() {
        QWidget oefenscherm;
        oefenscherm.show();
        frmGebruik* scherm = open(oefenscherm);
        QCOMPARE(scherm->windowTitle(), QStringLiteral("   MELDAK - Uw partner in educatieve software"));
        QCOMPARE(scherm->lblMail->text(), QStringLiteral(TAALPIT_MAKER_EMAIL));
        QCOMPARE(scherm->lblURL->text(), QStringLiteral(TAALPIT_MAKER_WEBSITE));
        QCOMPARE(scherm->cmdSluit->text(), QStringLiteral("Ik heb de overeenkomst gelezen en ga &akkoord"));
        for (QLabel* l : {scherm->lblEmail, scherm->lblMail, scherm->lblWebsite, scherm->lblURL, scherm->lblGebruik}) {
            QCOMPARE(scherm->findChild<QLabel*>(l->objectName()), l);
            QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->objectName() + " is cut off"));
        }
        // The captions stay left of their links.
        QVERIFY(scherm->lblEmail->geometry().right() < scherm->lblMail->x());
        QVERIFY(scherm->lblWebsite->geometry().right() < scherm->lblURL->x());
        QVERIFY(!scherm->imgMeldak->pixmap().isNull());
        QCOMPARE(scherm->lblMail->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(scherm->lblURL->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseClick(scherm->cmdSluit, Qt::LeftButton);
    }

    void theAgreementIsTheWholeDutchText() {
        QWidget oefenscherm;
        oefenscherm.show();
        frmGebruik* scherm = open(oefenscherm);
        const QString tekst = scherm->Text2->toPlainText();
        QVERIFY2(tekst.size() >= 4700 && tekst.size() <= 5800, qPrintable(QString::number(tekst.size())));
        // Read as UTF-8, not as single bytes, and with its own line breaks.
        QVERIFY(tekst.contains(QStringLiteral("Kopiëren")));
        QVERIFY(tekst.count(QLatin1Char('\n')) > 50);
        QVERIFY(tekst.contains(QStringLiteral("Taalpit")));
        QVERIFY(tekst.contains(QStringLiteral("freeware")));
        QTest::mouseClick(scherm->cmdSluit, Qt::LeftButton);
    }
};

QTEST_MAIN(TestGebruik)
#include "tst_gebruik.moc"
