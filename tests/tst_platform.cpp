/*
 * Checks the platform layer: the message boxes of EchteDialogen, the Cp1252 codec and line
 * splitter, the conversion from twips to pixels, and Inhoud's search for bank and score folders.
 * Each dialog test opens a modal box and drives it from a zero-delay timer, which fires once the
 * box's own event loop runs. The lambda finds the box as the active modal widget, records what it
 * shows and presses a button so the blocking call can return. The Inhoud tests change the
 * process-wide root and current folder, then put both back so later tests see the defaults.
 */
#include "platform/Cp1252.h"
#include "platform/Dialogen.h"
#include "platform/Inhoud.h"
#include "platform/Toetsenbord.h"
#include "platform/Twips.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

// One object runs all slots in order, and the keyboard setup in initTestCase runs once before the
// first slot.
class TestPlatform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Return presses the focused button in every window, as the program sets it up.
    void initTestCase() { Toetsenbord::returnDruktFocusKnop(); }

    // Neither Escape nor close() may end the question. nogOpen records whether the box is still
    // visible after both, and only the No click ends it, giving Nee.
    void theClosingQuestionIgnoresEscapeAndTheWindowManagersClose() {
        EchteDialogen dialogen;
        bool nogOpen = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            QTest::keyClick(box, Qt::Key_Escape);
            // close() plays the part of the window manager's close button.
            box->close();
            nogOpen = box->isVisible();
            box->button(QMessageBox::No)->click();
        });
        const auto antwoord =
            dialogen.vraagJaNee(nullptr, QStringLiteral("EINDE VAN 'TAALPIT'."),
                                QStringLiteral("Wil je de 10 hoogste scores zien ?"), Dialogen::Pictogram::Informatie);
        QVERIFY(nogOpen);
        QCOMPARE(antwoord, Dialogen::Antwoord::Nee);
    }

    // Pressing Return on the default OK button returns false, and clicking the button named
    // meerUitleg returns true.
    void theVerdictShowsTheReasonBelowItsTextAndOffersMeerUitleg_data() {
        QTest::addColumn<bool>("meer");
        QTest::newRow("OK") << false;
        QTest::newRow("Meer uitleg") << true;
    }
    void theVerdictShowsTheReasonBelowItsTextAndOffersMeerUitleg() {
        QFETCH(bool, meer);
        EchteDialogen dialogen;
        QString tekst, reden, titel;
        QFont letter;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            titel = box->windowTitle();
            tekst = box->text();
            reden = box->informativeText();
            letter = box->font();
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok));
            if (meer)
                box->findChild<QPushButton*>(QStringLiteral("meerUitleg"))->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        // The text keeps its CRLF line breaks unchanged, and the reason must show up as the box's
        // informative text.
        const bool gevraagd =
            dialogen.oordeel(nullptr, QStringLiteral("OEPS !"), QStringLiteral("regel 1\r\n\r\nregel 3"),
                             QStringLiteral("'vaak' zegt hoe vaak we spelen."));
        QCOMPARE(gevraagd, meer);
        QCOMPARE(titel, QStringLiteral("OEPS !"));
        QCOMPARE(tekst, QStringLiteral("regel 1\r\n\r\nregel 3"));
        QCOMPARE(reden, QStringLiteral("'vaak' zegt hoe vaak we spelen."));
        // The verdict box uses a bold 12-point font.
        QVERIFY(letter.bold());
        QCOMPARE(letter.pointSizeF(), 12.0);
    }

    // Return (or Space) on the focused button of the verdict presses that button; Return with OK
    // focused stays OK. The box opens centred over the window it belongs to.
    void theVerdictsFocusedButtonAnswersReturnAndTheBoxIsCentred_data() {
        QTest::addColumn<bool>("opMeer");
        QTest::addColumn<int>("toets");
        QTest::addColumn<bool>("meer");
        QTest::newRow("Return on Meer uitleg") << true << int(Qt::Key_Return) << true;
        QTest::newRow("Enter on Meer uitleg") << true << int(Qt::Key_Enter) << true;
        QTest::newRow("Space on Meer uitleg") << true << int(Qt::Key_Space) << true;
        QTest::newRow("Return on OK") << false << int(Qt::Key_Return) << false;
    }
    void theVerdictsFocusedButtonAnswersReturnAndTheBoxIsCentred() {
        QFETCH(bool, opMeer);
        QFETCH(int, toets);
        QFETCH(bool, meer);
        QWidget venster;
        // The window gets a fixed place and is shown and exposed first, so its frame geometry is
        // real when the centres are compared.
        venster.setGeometry(100, 80, 900, 640);
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        EchteDialogen dialogen;
        QPoint midden;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            // QTRY is used because the box may not be visible yet when the timer fires.
            QTRY_VERIFY(box->isVisible());
            midden = box->frameGeometry().center();
            QAbstractButton* knop =
                opMeer ? box->findChild<QPushButton*>(QStringLiteral("meerUitleg")) : box->button(QMessageBox::Ok);
            knop->setFocus();
            // The key is sent only once focus has really moved, so it reaches the chosen button.
            QTRY_VERIFY(knop->hasFocus());
            QTest::keyClick(knop, Qt::Key(toets));
        });
        const bool gevraagd = dialogen.oordeel(&venster, QStringLiteral("PRIMA !"), QStringLiteral("Goed."), QString());
        QCOMPARE(gevraagd, meer);
        // A Manhattan distance of up to 2 pixels is allowed, to absorb rounding in the centring.
        QVERIFY2((midden - venster.frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("box centre %1,%2, window centre %3,%4")
                                .arg(midden.x())
                                .arg(midden.y())
                                .arg(venster.frameGeometry().center().x())
                                .arg(venster.frameGeometry().center().y())));
    }

    void codecRoundTripsEveryMappedByte() {
        QByteArray alle;
        for (int b = 0; b < 256; ++b)
            alle.append(static_cast<char>(b));
        // All 256 bytes decode to exactly 256 characters. 0x80 becomes U+20AC, and 0xE9 keeps its
        // own code point.
        const QString tekst = Cp1252::decodeer(alle);
        QCOMPARE(tekst.size(), 256);
        QCOMPARE(tekst.at(0x80), QChar(0x20AC));
        QCOMPARE(tekst.at(0xE9), QChar(0xE9));
        QByteArray terug = Cp1252::codeer(tekst);
        // The five unassigned bytes come back as "?".
        for (int b : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
            alle[b] = '?';
        QCOMPARE(terug, alle);
    }

    void codecWritesUnmappableCharactersAsQuestionMarks() {
        // Both ☺ and 😀 become a single "?", even though 😀 takes two UTF-16 units in a QString.
        QCOMPARE(Cp1252::codeer(QStringLiteral("één € ☺ 😀")), QByteArray("\xE9\xE9n \x80 ? ?"));
    }

    void linesSplitAtEveryLineBreakConvention_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("verwacht");
        // A final line break adds no empty entry, so "a\r\nb\r\n" gives two lines, while an empty
        // line between two breaks is kept.
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("lf") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("empty line kept") << QByteArray("a\r\n\r\nb") << QStringList{"a", "", "b"};
        QTest::newRow("empty file") << QByteArray() << QStringList{};
    }
    void linesSplitAtEveryLineBreakConvention() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, verwacht);
        QCOMPARE(Cp1252::regels(bytes), verwacht);
    }

    void twipsBecomePixelsAtTheLogicalDpi() {
        // tpp is the number of twips per pixel. At 15 twips per pixel, for example, 1440 twips
        // become 96 pixels.
        const double tpp = Twips::perPixelX();
        QVERIFY(tpp > 0);
        QCOMPARE(Twips::naarPixelsX(1440), qRound(1440 / tpp));
        // Sizes given in twips that are multiples of tpp come back as whole pixels.
        QCOMPARE(Twips::rechthoek(0, 0, 150 * tpp, 30 * tpp), QRect(0, 0, 150, 30));
    }

    void sentenceBanksAreFoundInTheCurrentFolderFirst() {
        QTemporaryDir wortel, hier;
        QDir(wortel.path()).mkpath("Data");
        QDir(hier.path()).mkpath("Data");
        Inhoud::zetWortel(wortel.path());
        const QString vorig = QDir::currentPath();
        QDir::setCurrent(hier.path());
        // While the current folder has no bank, zoekPad falls back to the root's Data folder.
        QCOMPARE(Inhoud::zoekPad("Data", "zinnen1.txt"), wortel.path() + "/Data/zinnen1.txt");
        QFile f(hier.path() + "/Data/zinnen1.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Once an empty file exists under the current folder's Data, it wins over the root. The
        // paths are compared in canonical form, so different spellings of the same file still
        // match.
        QCOMPARE(QFileInfo(Inhoud::zoekPad("Data", "zinnen1.txt")).canonicalFilePath(),
                 QFileInfo(f.fileName()).canonicalFilePath());
        QDir::setCurrent(vorig);
        Inhoud::zetWortel(QString());
    }

    void scoresMoveToTheUserFolderWhenTheRootIsInstalled() {
        // Test mode points writableLocation at a test folder rather than the user's real data.
        QStandardPaths::setTestModeEnabled(true);
        QTemporaryDir wortel;
        QDir(wortel.path()).mkpath("Data");
        Inhoud::zetWortel(wortel.path());
        // A root that is not installed keeps its scores in its own Data folder.
        QCOMPARE(Inhoud::scoreMap(), wortel.path() + "/Data");
        // An installed root is never written, not even by root.
        Inhoud::zetWortel(wortel.path(), true);
        QCOMPARE(Inhoud::scoreMap(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
        // Clearing the root leaves the process-wide setting empty for later tests.
        Inhoud::zetWortel(QString());
    }
};

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
