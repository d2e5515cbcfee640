#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "exercise/Oefenronde.h"
#include "scores/TopTien.h"

class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

class AnimGifReeks;
class Dialogen;
class FrameAnimatie;
class FrameSchilder;
class Geluidsuitvoer;
class Indeling;
class Toeval;

// The side effects the exercise window uses, handed in so tests can use doubles.
struct OefenDiensten {
    Dialogen& dialogen;
    Geluidsuitvoer& geluid;
    Toeval& toeval;
    // The word types a teacher set for practice, asked at every Load; none: the whole bank.
    std::function<QList<int>()> oefenFocus = {};
    // Messages about the bank wait for laatMeldingenZien(): at start-up the splash and the name
    // prompt are still on the screen, and what the pupil types there must not go into a message.
    bool meldingenWachten = false;
};

// The exercise window: one sentence, one word, the ten word-type choices, score, counter,
// the animal picture, the owl and the toolbar that opens every other screen.
class frmTaalpit : public QWidget {
    Q_OBJECT
    // The drill's state and rules; the state names below refer into it.
    Oefenronde m_ronde;

public:
    explicit frmTaalpit(OefenDiensten diensten, QWidget* ouder = nullptr);
    ~frmTaalpit() override;

    // The Load handler: resets the drill and draws the first exercise.
    void Laden();

    // Drawing and reading an exercise.
    void NieuweOefening();
    void KiesZin();
    void LeesZin();
    void PlaatsLabel();

    // Answer checking.
    void Controleer();
    void BepaalWoordsoort();
    void VolgendeOefening();

    // The top-10 merge after every answer.
    void LeesScores();
    void VoegScoreToe();
    void SchrijfScores();

    // Controls, named as in the design; each has the same objectName.
    QLabel* Label2 = nullptr;
    QLabel* lblWoord = nullptr;
    QLabel* lblWoord2 = nullptr;
    QLabel* lblZin = nullptr;
    QLabel* Label3 = nullptr;
    QRadioButton* Option1 = nullptr;
    QGroupBox* fraKeuze = nullptr;
    std::array<QRadioButton*, 10> optKeuze{};
    QButtonGroup* keuzeGroep = nullptr;
    // The small grey digit before each choice, in on-screen order: keys 1 to 9 and 0 choose it.
    std::array<QLabel*, 10> lblToets{};
    QPushButton* cmdControleer = nullptr;
    QPushButton* cmdHelp = nullptr;
    QLabel* imgAnimGif0 = nullptr;
    QLabel* imgControle = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lblScore = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblAantalOef = nullptr;
    QFrame* shp1 = nullptr;
    QToolButton* imgInfo = nullptr;
    QToolButton* imgMuziek = nullptr;
    QToolButton* imgMuziek2 = nullptr;
    QToolButton* imgHelp = nullptr;
    QToolButton* imgInstellen = nullptr;
    QToolButton* imgSluiten = nullptr;
    QToolButton* imgResultaten = nullptr; // "Mijn resultaten", between "Help" and the score
    QLabel* img01 = nullptr;
    QFrame* Line1 = nullptr;
    QFrame* Line2 = nullptr;
    QGroupBox* fraMuziek = nullptr;
    std::array<QRadioButton*, 7> optMuziek{};
    QPushButton* cmdMuziekKeuze = nullptr;
    QGroupBox* fraInstellen2 = nullptr;
    QRadioButton* opt1 = nullptr;
    QRadioButton* opt2 = nullptr;
    QGroupBox* fraInstellen3 = nullptr;
    QCheckBox* chkGeluid = nullptr;
    QPushButton* cmdInstellen = nullptr;
    QLabel* imgGoed = nullptr;
    QLabel* imgFout = nullptr;
    QLineEdit* txtAntwoord = nullptr;
    QLineEdit* txtWoord = nullptr;
    QLineEdit* txtAnimGif = nullptr;
    QTimer* tmrTitel = nullptr;
    QTimer* tmrAnimGif = nullptr;

    // Shows "Herhaling: 3 van 7" during a practice round.
    QLabel* lblHerhaling = nullptr;
    // Shows "Je oefent nu: bijvoeglijk naamwoord en bijwoord" while a teacher's focus holds.
    QLabel* lblFocus = nullptr;

    // Form-level state; the drill's part lives in the model.
    QString Titel;
    // The caption as the title bar shows it now (the moving title is written past windowTitle()).
    const QString& getoondeTitel() const { return m_getoondeTitel; }
    int& Score = m_ronde.Score;
    int& AantalOef = m_ronde.AantalOef; // 32 bits wide: a long session never wraps the counter
    int& Niveau = m_ronde.Niveau;
    int& AantalRegels = m_ronde.AantalRegels;
    int& Regel = m_ronde.Regel;
    QString& ZinnenPad = m_ronde.ZinnenPad;
    int& BeeldNr = m_ronde.BeeldNr;
    QByteArray GeluidGoed;
    QByteArray GeluidFout;
    QString& WoordsoortNaam = m_ronde.WoordsoortNaam;
    TopTien topTien;

    // The drill model: the app layer connects its answer signal to the results store.
    Oefenronde& ronde() { return m_ronde; }

    // A practice round over these lines of the current bank; the score and top-10 stay as they are.
    void OefenFouten(const QList<int>& regels);

    // The start-up is done: messages about the bank held back until now are shown.
    void laatMeldingenZien();

    // The app layer's closing flow has decided: the next close request really closes.
    void staSluitenToe() { m_sluitenToegestaan = true; }

    // The layout factor the window is laid out at now, and the top left of its work area.
    double schaal() const;
    QPoint werkOorsprong() const;

    // The word-type indices of the choices in on-screen order, as keys 1 to 9 and 0 choose them.
    static std::array<int, 10> keuzeVolgorde();

Q_SIGNALS:
    // The app layer answers these: the info screen, the closing flow.
    void infoGevraagd();
    void sluitenGevraagd();
    void resultatenGevraagd();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void bouwScherm();
    void bouwKeuzes();
    void bouwWerkbalk();
    void bouwMuziekKiezer();
    void bouwInstellingen();
    void laadDier();
    // Lays the window out again when its size asks for another factor or place.
    void herschik();
    // The sentence at its font, smaller when it does not fit beside the picture's right edge.
    void pasZinAan();
    // The score and counter as wide as their numbers need, at least their design width.
    void pasGetalAan();
    // The pictures rendered again at the size they are shown now.
    void tekenBeelden();
    // The names a screen reader reads for the question, the score and the counter.
    void werkNamenBij();
    void tmrTitel_Timer();
    void imgInstellen_Click();
    void cmdInstellen_Click();
    void imgMuziek_Click();
    void imgMuziek2_Click();
    void optMuziek_Click(int index);
    void cmdMuziekKeuze_Click();
    void imgHelp_Click();
    void cmdHelp_Click();
    void toonFout(const QString& tekst);
    void paneelOpen(QWidget* paneel, bool open);
    void focusOpKeuzes();
    void toonHerhaling();
    void toonFocus();
    void toonBankMelding(const QString& tekst);

    OefenDiensten d_;
    std::unique_ptr<Indeling> m_indeling;
    int m_oordeel = -1; // the tick (1) or cross (0) shown, -1 none
    std::unique_ptr<AnimGifReeks> animReeks_;
    FrameAnimatie* animatie_ = nullptr;
    FrameSchilder* uilSchilder_ = nullptr; // paints the owl's frames without a scaled copy of each
    QString m_getoondeTitel = QStringLiteral("  TAALPIT");
    QTimer* geheugenTerug_ = nullptr;      // after a new layout: the freed pictures go back to the system
    bool m_sluitenToegestaan = false;
    bool m_nietBewaard = false;       // the last write of the top-10 failed
    bool m_nietBewaardGemeld = false; // the pupil has been told once
    bool m_meldingenWachten = false;
    QStringList m_wachtendeMeldingen;

    QList<QPair<QWidget*, Qt::FocusPolicy>> m_bedekt; // controls under an open panel, with their focus policy
};
