#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QPushButton;
class QTimer;

// The visible panel of the rolling help: a sunken frame that shows the last finished frame.
class HelpPaneel : public QFrame {
    Q_OBJECT
public:
    explicit HelpPaneel(QWidget* ouder = nullptr);

    // The inner area in pixels, inside the sunken border.
    QSize binnenMaat() const { return contentsRect().size(); }

    // Takes a finished frame and shows it.
    void zetBeeld(const QImage& beeld);
    const QImage& beeld() const { return beeld_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage beeld_;
};

// The rolling help: the lines of Data/Help.txt rise slowly over a blue-to-black gradient, like
// the credits of a film. Each frame is composed off-screen and copied to the panel in one piece.
// There is never more than one help window; it is opened and closed through toon() and
// sluitVerzoek().
class frmHelp : public QWidget {
    Q_OBJECT
public:
    ~frmHelp() override;

    // Shows the help window, not modally. When it is not open it is created and loaded; when it
    // is open it only comes to the front and the roll goes on undisturbed.
    static frmHelp* toon(QWidget* ouder = nullptr);

    // Closes the help window if it is open (its timer stops with it); nothing otherwise.
    static void sluitVerzoek();

    // The open help window, or nullptr.
    static frmHelp* open();

    // The text colour of a line whose top lies at y pixels in the panel: white low in the panel,
    // fading into the blue of the gradient as it climbs, black near the top.
    static QColor kleurVoorY(int y);

    // Paints the vertical gradient from pure blue at the top to black at the bottom, in bands
    // laid out in twips, into a surface whose pixel size is that of the image.
    static void TekenAchtergrond(QImage& oppervlak);

    // The most lines the help file may hold; the rest is not read.
    static constexpr int MaxRegels = 3000;
    // The line pitch in pixels.
    static constexpr int RegelAfstand = 18;

    // One step of the roll: compose the next frame, show it, move up by one pixel.
    void tik();

    int helpY() const { return HelpY; }
    int aantalHelpRegels() const { return AantalHelpRegels; }
    const QStringList& helpRegels() const { return HelpRegels; }
    const QImage& buffer() const { return picBuffer; }
    const QImage& achtergrond() const { return picBackBuffer; }

    // Controls, named as in the design; each has the same objectName.
    HelpPaneel* picEinde = nullptr;
    QPushButton* cmdEinde = nullptr;
    QTimer* tmrVeld = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    explicit frmHelp(QWidget* ouder);

    // The load procedure: runs when the window is created and at every restart of the roll.
    // At the first load an unreadable help file gives an empty roll; at a restart it stops the
    // roll where it failed (false).
    bool Laden(bool eersteKeer);
    bool leesHelpBestand();
    void tekenRegels();
    void cmdEinde_Click();

    QImage picBuffer;
    QImage picBackBuffer;
    QStringList HelpRegels;
    QVector<qreal> regelBreedtes_; // measured once per load; the font never changes
    int AantalHelpRegels = 0;
    int HelpY = 0;
    qreal stijging_ = 0; // the font's ascent: the baseline lies this far below a line's top
    qreal regelHoogte_ = 0;
    double m_schaal = 1; // the layout factor: the roll's pixels are the design's, drawn this much larger
};
